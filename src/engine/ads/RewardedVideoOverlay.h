// The full-screen "video" the simulated ad network plays: a dark blocking panel with a title,
// a countdown, a progress bar and a close button, built as UI objects under a canvas.
//
// Paths under the canvas root (stable; scripts click ".../RewardedVideo/Close"):
//   RewardedVideo                 Image (dark, catches every press), CanvasGroup
//   RewardedVideo/Title           RtlText, EngineSettings::adTitle
//   RewardedVideo/Video           Image, the picture area
//   RewardedVideo/Progress        Image, the bar's track
//   RewardedVideo/Progress/Fill   Image; its anchors span the watched share, from the right
//   RewardedVideo/Countdown       RtlText, whole seconds left ("5" shows as "۵")
//   RewardedVideo/Close           Button + Image
//   RewardedVideo/Close/Label     RtlText, EngineSettings::adCloseLabel
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/PixelRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"

namespace engine {

class RewardedVideoOverlay {
public:
    static constexpr const char* RootName = "RewardedVideo";
    // The close button, its edges this far inside the top left corner of the safe area.
    static constexpr Vector2 CloseSize{240, 120};
    static constexpr float CloseMargin = 48;

    // Builds the tree as the last child of `parent`; `onClose` runs when Close is clicked.
    void Build(GameObject* parent, std::function<void()> onClose);
    // False once the tree is gone (destroyed by us, or with its canvas on a scene load).
    bool IsBuilt() const { return static_cast<bool>(root); }
    GameObject* Root() const { return root.Get(); }
    // Countdown label and progress bar; `watched` in [0, 1].
    void SetProgress(float secondsLeft, float watched);
    // Later popups of the game are added after us; stay drawn (and hit) above them.
    void KeepOnTop();
    void Destroy();
    ~RewardedVideoOverlay() {
        if (shown == this) shown = nullptr;
    }

    // The back key over a video: runs the close of the overlay on screen, as its close button
    // would (an early close); false when no video is shown.
    static bool CloseShown();

private:
    void FitCloseToSafeArea();

    // The overlay on screen; a video covers everything, so there is at most one.
    static inline RewardedVideoOverlay* shown = nullptr;
    std::function<void()> close;
    Ref<GameObject> root;
    Ref<RtlText> countdown;
    Ref<RectTransform> fill;
    Ref<RectTransform> closeRect;
    PixelRect fittedSafe{-1, -1, -1, -1}, fittedScreen{-1, -1, -1, -1};
};

}  // namespace engine
