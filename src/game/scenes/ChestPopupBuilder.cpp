#include "game/scenes/ChestPopupBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentLoader.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/RewardItemUI.h"
#include "game/ui/Place.h"
#include "game/ui/Popup.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"
#include "game/ui/WideFit.h"

namespace game {

namespace {

constexpr engine::Vector2 kPanelSize{900, 1040};
constexpr engine::Vector2 kChestSize{440, 440};
constexpr float kChestFromTop = 190;
constexpr engine::Vector2 kRewardsSize{860, 220};
// The rewards' row sits in the panel's lower part, under the chest.
constexpr engine::Vector2 kRewardsOffset{0, -250};
constexpr engine::Vector2 kHintSize{820, 90};
constexpr float kHintFromBottom = 60;
constexpr engine::Vector2 kItemSize{190, 210};
constexpr engine::Vector2 kItemIcon{120, 120};
constexpr float kItemSpacing = 20;

engine::GameObject* MakeRewardItem(engine::GameObject* parent) {
    engine::GameObject* item = Place::Size(Ui::Node(parent, "Item"), kItemSize);
    engine::Image* icon = Ui::Icon(item, "Icon", "icon_coin");
    Place::Top(icon, kItemIcon, 0);
    engine::RtlText* amount = Ui::Label(item, "Amount", "", Theme::RewardAmount);
    Place::BottomBar(amount, 70);
    amount->SetPreserveNumbers(true);
    auto* ui = item->AddComponent<RewardItemUI>();
    ui->iconImage = icon;
    ui->amountText = amount;
    return item;
}

}  // namespace

ChestPopupController* ChestPopupBuilder::Build(engine::GameObject* popups) {
    // The holder stays active so the controller claims its instance with the scene; its group
    // keeps the whole popup transparent and out of the way while no chest is shown.
    engine::GameObject* holder = Place::Fill(Ui::Node(popups, Name));
    auto* group = holder->AddComponent<engine::CanvasGroup>();

    Popup* popup = Popup::Build(holder, "Background", kPanelSize, Theme::Bare);
    // The chest is answered by taps only: the back key neither closes it nor reaches below.
    popup->closesOnBack = false;
    popup->holdsBack = true;
    popup->growsIn = false;
    popup->closesWithSound = false;
    popup->blursBackground = true;
    engine::GameObject* background = popup->GetGameObject();
    engine::GameObject* panel = popup->panel->GetGameObject();
    // No card (a faded card costs most of a frame to blend): the shade keeps the page from showing.
    Place::Fill(Ui::Panel(background, "Shade", Theme::DeepShade))->GetGameObject()->SetAsFirstSibling();
    Place::Top(Ui::Label(panel, "Title", "صندوقچهٔ جایزه", Theme::Title),
               {kPanelSize.x - 2 * Theme::SpaceXL, Popup::TitleHeight}, Popup::TitleTop);
    engine::Image* chest = Ui::Icon(panel, "ChestImage", ChestPopupController::DefaultClosedSprite);
    Place::Top(chest, kChestSize, kChestFromTop);
    engine::RtlText* hint = Ui::Label(panel, "Hint", "", Theme::Body);
    Place::BottomBar(hint, kHintSize.y, (kPanelSize.x - kHintSize.x) / 2, kHintFromBottom);

    engine::HorizontalLayoutGroup* rewards = Ui::Row(holder, "Rewards", kItemSpacing);
    Place::Centre(rewards, kRewardsSize, kRewardsOffset);
    // The rewards sit beside the popup, not in it: the whole holder takes the turned phone's
    // scale, so they keep their place under the chest.
    background->GetComponent<WideFit>()->SetEnabled(false);
    holder->AddComponent<WideFit>()->content = popup->panel;

    auto* controller = holder->AddComponent<ChestPopupController>();
    controller->mainAlphaGroup = group;
    controller->popup = popup;
    controller->chestImage = chest;
    controller->rewardsContainer = rewards->GetGameObject();
    controller->rewardItemTemplate = &MakeRewardItem;
    controller->hintText = hint;
    controller->allRewardDatabases = ContentLoader::RewardItems();

    // The backdrop is the tap target: every tap on the popup lands here.
    auto* button = background->AddComponent<engine::Button>();
    button->SetTargetGraphic(background->GetComponent<engine::Image>());
    button->pressedColor = button->normalColor;
    button->onClick.AddPersistent(Ui::Call(controller, &ChestPopupController::OnScreenClicked));
    controller->backgroundButton = button;
    return controller;
}

}  // namespace game
