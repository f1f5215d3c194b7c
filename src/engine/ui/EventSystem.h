// Turns the frame's pointer presses into button clicks: a press goes to the topmost raycast
// target under it and then to the first button at or above that element.
#pragma once
#include "engine/core/Vector2.h"

namespace engine {

class Button;
class GameObject;
class Graphic;

class EventSystem {
public:
    // Hooks pointer handling (and layout) into the frame loop; idempotent.
    static void Install();
    // The topmost graphic that catches presses at a canvas point, or none.
    static Graphic* RaycastTop(Vector2 canvasPoint);
    // The button a press at that point would reach (interactable or not), or none.
    static Button* ButtonAt(Vector2 canvasPoint);
    // Runs every canvas's layout groups (before hit tests and drawing).
    static void UpdateLayout();
    // Handles this frame's pointer events (called by the installed hook).
    static void ProcessPointer();
};

}  // namespace engine
