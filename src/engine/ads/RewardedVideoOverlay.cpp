/*
 * Builds the video panel as a tree of UI objects, keeps it up to date while the video plays, and
 * takes it down again. Build fills the Refs to the parts that change later, SetProgress and
 * KeepOnTop work through them, and Destroy empties them. The tree can vanish together with its
 * canvas, so these methods check their Ref first and do nothing when it is empty. The static
 * pointer to the overlay on screen lets the back key reach the same close function as the button.
 */
#include "engine/ads/RewardedVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/EngineSettings.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {
constexpr Color Backdrop{0.04f, 0.04f, 0.07f, 0.96f};
constexpr Color Screen{0.13f, 0.13f, 0.18f, 1};
constexpr Color Track{0.25f, 0.25f, 0.3f, 1};
constexpr Color Bar{0.98f, 0.76f, 0.18f, 1};
constexpr Color Light{0.95f, 0.95f, 0.97f, 1};
constexpr Color CloseColor{0.3f, 0.3f, 0.36f, 1};

// Returns the image so that purely decorative panels can turn their raycast target off; the
// backdrop and the close button leave it as it is.
Image* Panel(GameObject* g, Color c) {
    auto* img = g->AddComponent<Image>();
    img->SetColor(c);
    return img;
}

RtlText* Label(GameObject* g, const std::string& text, float size) {
    auto* t = g->AddComponent<RtlText>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(Light);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
}
}  // namespace

void RewardedVideoOverlay::Build(GameObject* parent, std::function<void()> onClose) {
    Destroy();
    // The builder captures onClose by reference, so onClose has to stay intact until Instantiate
    // returns.
    World::Instantiate(
        [this, &onClose](GameObject* p) {
            GameObject* r = GameObject::Create(RootName, p);
            RectTransform::Of(r)->Stretch();
            Panel(r, Backdrop);  // a raycast target over the whole canvas: nothing beneath gets a press
            auto* group = r->AddComponent<CanvasGroup>();
            // A fading popup of the game with input off must not disable our close button.
            group->SetIgnoreParentGroups(true);

            GameObject* title = GameObject::Create("Title", r);
            RectTransform::Of(title)->Place({0.5f, 1}, {960, 140}, {0, -260});
            Label(title, EngineSettings::Get().adTitle, 72)->SetBold(true);

            GameObject* video = GameObject::Create("Video", r);
            RectTransform::Of(video)->Place({0.5f, 0.5f}, {960, 540}, {0, 120});
            Panel(video, Screen)->SetRaycastTarget(false);

            GameObject* progress = GameObject::Create("Progress", r);
            RectTransform::Of(progress)->Place({0.5f, 0.5f}, {960, 24}, {0, -200});
            Panel(progress, Track)->SetRaycastTarget(false);
            GameObject* bar = GameObject::Create("Fill", progress);
            auto* barRect = RectTransform::Of(bar);
            barRect->Stretch();
            // Both anchors sit on the right edge, so the bar starts with no width; SetProgress
            // then moves the left anchor only.
            barRect->SetAnchors({1, 0}, {1, 1});
            Panel(bar, Bar)->SetRaycastTarget(false);

            GameObject* count = GameObject::Create("Countdown", r);
            RectTransform::Of(count)->Place({0.5f, 0.5f}, {400, 160}, {0, -340});

            // This local hides the member of the same name inside the builder; the member gets its
            // function after Instantiate.
            GameObject* close = GameObject::Create("Close", r);
            // Starts at the plain screen corner. FitCloseToSafeArea later moves the anchors alone,
            // so the size and margin given here stay.
            RectTransform::Of(close)->Place({0, 1}, CloseSize, {CloseMargin, -CloseMargin}, {0, 1});
            Panel(close, CloseColor);
            auto* button = close->AddComponent<Button>();
            button->onClick.AddPersistent(onClose);
            GameObject* closeLabel = GameObject::Create("Label", close);
            RectTransform::Of(closeLabel)->Stretch();
            Label(closeLabel, EngineSettings::Get().adCloseLabel, 52);

            root = r;
            closeRect = RectTransform::Of(close);
            countdown = Label(count, "", 110);
            fill = barRect;
            return r;
        },
        parent);
    close = std::move(onClose);
    // From here on CloseShown acts on this overlay, replacing whichever one was registered before.
    shown = this;
    FitCloseToSafeArea();
    KeepOnTop();
}

// Runs on every progress update, so it returns early while both rectangles match the last fit.
// Destroy sets the remembered ones to -1, which makes the first fit after a rebuild go through.
void RewardedVideoOverlay::FitCloseToSafeArea() {
    RectTransform* rt = closeRect.Get();
    if (!rt) return;
    const PixelRect safe = Platform::SafeArea();
    const PixelRect screen = Platform::ScreenArea();
    if (safe == fittedSafe && screen == fittedScreen) return;
    fittedSafe = safe;
    fittedScreen = screen;
    // The backdrop covers the whole screen; the button keeps to the corner of the safe part, so
    // a notch never hides the way out.
    Vector2 corner{0, 1};
    // Pixel y counts down from the top while anchors count up, hence the 1 minus. With a 1080x2400
    // screen and a safe area starting at x 0, y 120, the corner is (0, 0.95). A screen without
    // size keeps the top left corner.
    if (screen.width > 0 && screen.height > 0)
        corner = {std::clamp(safe.x / screen.width, 0.f, 1.f),
                  std::clamp(1 - safe.y / screen.height, 0.f, 1.f)};
    rt->SetAnchors(corner, corner);
}

bool RewardedVideoOverlay::CloseShown() {
    RewardedVideoOverlay* overlay = shown;
    // The pointer can outlast its tree when a scene load removes the canvas, so being registered
    // is not enough: the root must still exist and be active.
    if (!overlay || !overlay->IsBuilt() || !overlay->root->IsActiveInHierarchy()) return false;
    // Copied out: the close may destroy the overlay.
    std::function<void()> run = overlay->close;
    if (run) run();
    return true;
}

void RewardedVideoOverlay::SetProgress(float secondsLeft, float watched) {
    FitCloseToSafeArea();  // the window may turn or resize while the video plays
    if (RtlText* t = countdown.Get()) {
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once no time is left.
        int whole = static_cast<int>(std::ceil(std::max(0.f, secondsLeft)));
        t->SetText(std::to_string(whole));
    }
    // The left anchor falls from 1 to 0 as the video plays: at 0.25 watched it is 0.75 and the bar
    // covers the right quarter.
    if (RectTransform* f = fill.Get()) f->SetAnchorMin({1 - std::clamp(watched, 0.f, 1.f), 0});
}

void RewardedVideoOverlay::KeepOnTop() {
    GameObject* r = root.Get();
    if (!r || !r->GetParent()) return;
    // With four children the last index is 3, and 3 + 1 equals the count, so an overlay already on
    // top is not reordered.
    if (r->GetSiblingIndex() + 1 != static_cast<int>(r->GetParent()->GetChildCount())) r->SetAsLastSibling();
}

// Works on an empty overlay too, which is why Build can call it first every time.
void RewardedVideoOverlay::Destroy() {
    if (GameObject* r = root.Get()) GameObject::Destroy(r);
    root = nullptr;
    countdown = nullptr;
    fill = nullptr;
    closeRect = nullptr;
    fittedSafe = fittedScreen = {-1, -1, -1, -1};
    close = nullptr;
    // Another overlay may have been built since; its registration must survive this one's removal.
    if (shown == this) shown = nullptr;
}

}  // namespace engine
