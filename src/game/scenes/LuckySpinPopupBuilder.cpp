#include "game/scenes/LuckySpinPopupBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentLoader.h"
#include "game/rewards/LuckySpinBadge.h"
#include "game/rewards/LuckySpinDatabase.h"
#include "game/rewards/LuckySpinLights.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/rewards/LuckySpinSliceUI.h"
#include "game/shell/LuckySpinUI.h"
#include "game/ui/Badge.h"
#include "game/ui/CircleLayout.h"
#include "game/ui/Place.h"
#include "game/ui/PriceTag.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

using engine::Vector2;

constexpr ContentLoader::Kind kWheel{"Wheel table", "the wheel has no prizes"};

constexpr Vector2 kPanelSize{960, 1560};
// Low enough that the pointer standing over the rim clears the title.
constexpr float kWheelFromTop = 250;
constexpr float kDiameter = LuckySpinPopupBuilder::WheelDiameter;
// From the art: the coloured disc has radius 340 of 800, the rim's bulbs stand at 368 of 800.
constexpr float kDiscRadius = kDiameter * 340.f / 800.f;
constexpr float kBulbRadius = kDiameter * 368.f / 800.f;
constexpr float kSliceRadius = kDiscRadius * 0.68f;
constexpr Vector2 kSliceSize{130, 160};
constexpr Vector2 kSliceIcon{88, 88};
constexpr Vector2 kSliceTag{100, 50};
constexpr Vector2 kLightSize{84, 84};
constexpr Vector2 kPointerSize{120, 160};
// The pointer's tip stands a little inside the disc's top edge.
constexpr float kPointerTipInside = 26;
constexpr float kButtonsFromTop = kWheelFromTop + kDiameter + 70;
constexpr float kRemainingFromTop = kButtonsFromTop + 150;

LuckySpinDatabase LoadPrizes() {
    LuckySpinDatabase prizes = ContentLoader::Load<LuckySpinDatabase>(LuckySpinDatabase::kAssetPath, kWheel,
                                                                      {}, &LuckySpinDatabase::Read);
    std::vector<std::string> problems;
    prizes.ResolveChests(ContentLoader::Chests(), problems);
    for (const auto& p : problems)
        engine::Log::Warning(std::string(kWheel.what) + " " + LuckySpinDatabase::kAssetPath + " " + p);
    if (prizes.entries.empty()) engine::Log::Warning("LuckySpin: the wheel has no prizes; spins do nothing");
    return prizes;
}

engine::Button* SpinButton(engine::GameObject* panel, const char* name, const char* label,
                           const ButtonStyle& style, LuckySpinUI* ui) {
    return Place::Top(Ui::Button(panel, name, label, style, Ui::Call(ui, &LuckySpinUI::OnSpinButtonClicked)),
                      style.size, kButtonsFromTop);
}

}  // namespace

engine::GameObject* LuckySpinPopupBuilder::MakeSlice(engine::GameObject* parent) {
    engine::GameObject* slice = Place::Size(Ui::Node(parent, "Slice"), kSliceSize);
    engine::Image* icon = Ui::Icon(slice, "Icon", "icon_coin");
    Place::Top(icon, kSliceIcon, 0);
    // The amount on a dark tag, legible on every colour of the wheel.
    engine::Image* tag = Ui::Panel(slice, "Amount", Theme::PriceTag);
    engine::RectTransform::Of(tag->GetGameObject())
        ->Place({0.5f, 1}, kSliceTag, {0, -(kSliceIcon.y + 6)}, {0.5f, 1});
    engine::RtlText* amount = Place::Fill(Ui::Label(tag->GetGameObject(), "Value", "", Theme::WheelAmount));
    amount->SetPreserveNumbers(true);
    auto* ui = slice->AddComponent<LuckySpinSliceUI>();
    ui->rewardIcon = icon;
    ui->rewardAmountText = amount;
    ui->amountGroup = tag->GetGameObject();
    return slice;
}

LuckySpinUI* LuckySpinPopupBuilder::Build(engine::GameObject* popups, engine::GameObject* luckySpinButton) {
    // A root of its own, so that keeping it across loads keeps nothing of this scene.
    auto* manager = engine::GameObject::Create("LuckySpinManager")->AddComponent<LuckySpinManager>();
    manager->database = LoadPrizes();

    auto* ui = Popup::Build<LuckySpinUI>(popups, PopupName, kPanelSize);
    ui->blursBackground = true;
    LuckySpinUI::Instance = ui;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Popup::Title(panel, kPanelSize.x, "گردونهٔ شانس", 50);

    // The turning part: the wheel's art and the slices on it.
    // Pivoted at its centre, which it turns about.
    engine::GameObject* wheel = Ui::Node(panel, "Wheel");
    engine::RectTransform::Of(wheel)->Place({0.5f, 1}, {kDiameter, kDiameter},
                                            {0, -(kWheelFromTop + kDiameter / 2)});
    Place::Fill(Ui::Icon(wheel, "Art", "wheel_large"));
    CircleLayout* slices = CircleLayout::Build(wheel, "Slices", kSliceRadius, true);
    ui->wheelContainer = engine::RectTransform::Of(wheel);
    ui->sliceParent = slices->GetGameObject();
    ui->sliceTemplate = &LuckySpinPopupBuilder::MakeSlice;

    // The lights stand still over the rim while the wheel turns under them.
    engine::GameObject* lightRing =
        Place::Top(Ui::Node(panel, "Lights"), {kDiameter, kDiameter}, kWheelFromTop);
    CircleLayout* ring = CircleLayout::Build(lightRing, "Ring", kBulbRadius, false);
    auto* lights = lightRing->AddComponent<LuckySpinLights>();
    for (int i = 0; i < LightCount; ++i) {
        engine::Image* glow = Ui::Icon(ring->GetGameObject(), "Light" + std::to_string(i), "light_glow");
        Place::Size(glow, kLightSize);
        glow->GetGameObject()->SetActive(false);
        lights->lights.emplace_back(glow->GetGameObject());
    }
    ui->spinLights = lights;

    // At twelve o'clock, where slice 0 stands on the unturned wheel; its tip is its bottom centre.
    engine::Image* pointer = Ui::Icon(panel, "Pointer", "wheel_pointer");
    const float tipFromTop = kWheelFromTop + kDiameter / 2 - kDiscRadius + kPointerTipInside;
    Place::Top(pointer, kPointerSize, tipFromTop - kPointerSize.y);

    ui->freeSpinButton = SpinButton(panel, "FreeSpin", "چرخش رایگان", Theme::WideButton, ui);
    engine::Button* ad = SpinButton(panel, "AdSpin", "چرخش با ویدیو", Theme::WideVideoButton, ui);
    engine::Image* video = Ui::Icon(ad->GetGameObject(), "Icon", "icon_video");
    video->GetRectTransform()->Place({0, 0.5f}, {72, 72}, {40, 6}, {0, 0.5f});
    ui->AdSpinButton = ad;
    ui->coinSpinButton = SpinButton(panel, "CoinSpin", "چرخش", Theme::WidePriceButton, ui);
    // Over the coin button's left part, as Persian reads the price after the label.
    PriceTag* price = PriceTag::Build(panel, "Price");
    const float buttonLeft = (kPanelSize.x - Theme::WidePriceButton.size.x) / 2;
    engine::RectTransform::Of(price->GetGameObject())
        ->Place({0, 1}, PriceTag::Size,
                {buttonLeft + 30, -(kButtonsFromTop + Theme::WidePriceButton.size.y / 2 - 6)}, {0, 0.5f});
    ui->premiumCostText = price;
    engine::RtlText* remaining = Place::Top(Ui::Label(panel, "AdRemaining", "", Theme::PanelEmphasis),
                                            {kPanelSize.x - 2 * Theme::SpaceXL, 80}, kRemainingFromTop);
    ui->adRemainingText = remaining;
    engine::Button* back = Popup::FootButton(panel, kPanelSize.x, "Back", "بستن");
    back->onClick.AddListener(ui, &LuckySpinUI::Hide);
    ui->backButton = back;

    ui->UpdateUI();

    if (luckySpinButton) {
        Badge* badge = Badge::Dot(luckySpinButton, "Badge", Badge::Corner::TopRight);
        auto* marker = luckySpinButton->AddComponent<LuckySpinBadge>();
        marker->badgeVisual = badge->GetGameObject();
    }
    return ui;
}

}  // namespace game
