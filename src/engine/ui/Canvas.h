// The root of the UI: a portrait reference resolution scaled to fit the window.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    // The area kept whole on any window (EngineSettings); the screen itself when none is set.
    static Vector2 ReferenceResolution();
    // The canvas the game draws (the last one created that still exists).
    static Canvas* Main();

    // Window size in pixels; the canvas keeps the whole reference area visible. Until it is
    // told, the screen is the reference area at one pixel per unit.
    static void SetScreenSize(int width, int height);
    static Vector2 ScreenSize();
    // Canvas units per screen pixel inverse: screen = canvas * ScaleFactor.
    static float ScaleFactor();
    // Canvas size in canvas units (the reference area widened or heightened to the window's shape).
    static Vector2 Size();
    static Vector2 ScreenToCanvas(Vector2 screen);
    static Vector2 CanvasToScreen(Vector2 canvas);

    // Runs the layout groups, parents before children.
    void UpdateLayout();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
