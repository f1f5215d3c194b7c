/*
 * Lays out the loading canvas from fixed sizes and offsets around its centre, then hands the
 * changing parts to a LoadingManager added to the same canvas. Control comes back through the
 * retry button, which calls the manager's Retry. The bar starts empty and the error card hidden,
 * so a plain start shows just the title, status line and bar.
 */
#include "game/scenes/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/LoadingManager.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 kTitleSize{960, 240};
constexpr Vector2 kBarSize{720, 56};
constexpr Vector2 kErrorSize{900, 560};
// The fill's capsule sits inside the groove's rim.
constexpr float kRim = (kBarSize.y - 36) / 2;

}  // namespace

void LoadingScreen::Build(GameObject* canvas) {
    Place::Centre(Ui::Label(canvas, "Title", Title, Theme::SplashTitle), kTitleSize, {0, 260});
    engine::RtlText* status =
        Place::Centre(Ui::Label(canvas, "Label", "در حال بارگذاری…", Theme::Body), {900, 90}, {0, -10});

    GameObject* track =
        Place::Centre(Ui::Panel(canvas, "Progress", Theme::ProgressTrack), kBarSize, {0, -120})
            ->GetGameObject();
    // kRim is (56 - 36) / 2 = 10, so the fill measures 700 by 36 inside the 720 by 56 track.
    engine::Image* fill = Place::Fill(Ui::Panel(track, "Fill", Theme::ProgressFill), Insets::All(kRim));
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Mirrored, so it grows from the right as the page reads.
    fill->GetRectTransform()->SetLocalScale({-1, 1, 1});
    fill->SetFillAmount(0);

    // Built after the status line and bar so it draws over them: 560 tall and centred, it reaches
    // 280 below the middle, past the bar at -120.
    GameObject* error = Place::Centre(Ui::Panel(canvas, "Error", Theme::Card), kErrorSize)->GetGameObject();
    engine::RtlText* errorText = Place::Fill(Ui::Label(error, "Text", "", Theme::PanelHeading),
                                             {Theme::SpaceXL, 220, Theme::SpaceXL, Theme::SpaceXL});
    // Made first, so its retry button is wired where it is built.
    auto* loading = canvas->AddComponent<LoadingManager>();
    engine::Ref<LoadingManager> ref(loading);
    // Looked up at each press, so a press once the manager is gone does nothing.
    engine::Button* retry = Ui::Button(error, "Retry", "تلاش دوباره", Theme::Primary, [ref] {
        if (LoadingManager* l = ref.Get()) l->Retry();
    });
    engine::RectTransform::Of(retry->GetGameObject())
        ->Place({0.5f, 0}, Theme::Primary.size, {0, Theme::SpaceXL}, {0.5f, 0});
    error->SetActive(false);

    // Still unset while AddComponent runs, so the manager can't use them that early.
    loading->statusText = status;
    loading->progressFill = fill;
    loading->errorPanel = error;
    loading->errorText = errorText;
}

}  // namespace game
