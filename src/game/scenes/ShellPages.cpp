#include "game/scenes/ShellPages.h"

#include "engine/core/GameObject.h"
#include "engine/render/BlurredSprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/BackButton.h"
#include "game/shell/GamePageSleep.h"
#include "game/shell/GamePageUI.h"
#include "game/shell/PageManager.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/PageFit.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

// Level with the statistics button on the other side: between the board's foot and the keys.
constexpr float kGameButtonsFromBottom = 540;
constexpr float kTitleHeight = 150;
constexpr float kIconLift = 4;
constexpr float kMainPageMinHeight = 1800;

void ButtonIcon(engine::Button* button, const char* sprite) {
    engine::Image* icon = Ui::Icon(button->GetGameObject(), "Icon", sprite);
    icon->GetRectTransform()->SetAnchoredPosition({0, kIconLift});
}

}  // namespace

GameObject* ShellPages::BuildMainRoot(GameObject* pages) {
    GameObject* page = Ui::Node(pages, "Main");
    // Its title, level and win-streak button hang from the top and the start button from the
    // centre: a shorter page would slide them together.
    page->AddComponent<PageFit>()->minHeight = kMainPageMinHeight;
    return page;
}

GameObject* ShellPages::BuildTitledPage(GameObject* pages, const char* name, const char* title) {
    GameObject* page = Ui::Node(pages, name);
    Place::TopBar(Ui::Label(page, "Title", title, Theme::Title), kTitleHeight, Theme::Margin * 6);
    AddBackButton(page);
    return page;
}

void ShellPages::AddBackButton(GameObject* page) {
    auto* handler = page->AddComponent<BackButton>();
    engine::Button* button =
        Ui::Button(page, "BackButton", "", Theme::CornerButton, Ui::Call(handler, &BackButton::OnBack));
    handler->backButton = button;
    // Back points right and sits at the right, as a right-to-left reader expects.
    engine::RectTransform::Of(button->GetGameObject())
        ->Place({1, 1}, Theme::CornerButton.size, {-Theme::Margin, -Theme::SpaceS}, {1, 1});
    ButtonIcon(button, "icon_back");
}

void ShellPages::DecorateGamePage(GameObject* gamePage) {
    auto* ui = gamePage->AddComponent<GamePageUI>();
    auto* backHandler = gamePage->AddComponent<BackButton>();
    engine::Button* shop =
        Ui::Button(gamePage, ShopButtonName, "", Theme::ShopButton, Ui::Call(ui, &GamePageUI::OnShop));
    engine::RectTransform::Of(shop->GetGameObject())
        ->Place({1, 0}, Theme::ShopButton.size, {-Theme::Margin, kGameButtonsFromBottom}, {1, 0});
    ButtonIcon(shop, "icon_shop");
    // The Persian question mark: "how does it work?".
    engine::Button* learn =
        Ui::Button(gamePage, LearnButtonName, "؟", Theme::HelpButton, Ui::Call(ui, &GamePageUI::OnLearn));
    engine::RectTransform::Of(learn->GetGameObject())
        ->Place({1, 0}, Theme::HelpButton.size,
                {-Theme::Margin - Theme::ShopButton.size.x - Theme::SpaceM, kGameButtonsFromBottom}, {1, 0});
    // Back to the main page, in the middle of the same row, as big as the row's other buttons.
    engine::Button* back = Ui::Button(gamePage, "BackButton", "", Theme::SquareIconButton,
                                      Ui::Call(backHandler, &BackButton::OnBack));
    backHandler->backButton = back;
    engine::RectTransform::Of(back->GetGameObject())
        ->Place({0.5f, 0}, Theme::SquareIconButton.size, {0, kGameButtonsFromBottom}, {0.5f, 0});
    ButtonIcon(back, "icon_back");
    // Under the page's own layers (score show blocker, round-end popups), like the statistics
    // button: none of them may be pressed through a popup.
    if (GameObject* keyboard = gamePage->Find("Keyboard"))
        for (engine::Button* b : {shop, learn, back})
            b->GetGameObject()->SetSiblingIndex(keyboard->GetSiblingIndex() + 1);
    ui->LearnButton = learn;
    ui->goToShopButton = shop;
    gamePage->AddComponent<GamePageSleep>();
}

void ShellPages::BuildPageManager(GameObject* canvas, GameObject* pages, GameObject* mainPage,
                                  GameObject* gamePage, GameObject* shop, GameObject* dailyReward,
                                  GameObject* learn) {
    auto* manager = pages->AddComponent<PageManager>();
    if (GameObject* bg = canvas->Find("Background")) manager->BG = bg->GetComponent<engine::Image>();
    manager->rawImage = engine::Sprite::Get(Theme::Background.sprite);
    manager->bluredImage = engine::BlurredSprite::Make(Theme::Background.sprite, BlurRadius);
    manager->pages = {{PageType::Main, mainPage},
                      {PageType::Game, gamePage},
                      {PageType::Shop, shop},
                      {PageType::DailyReward, dailyReward},
                      {PageType::LearnPage, learn}};
    // The game opens on the main page; its start button opens the round.
    manager->defaultPage = PageType::Main;
}

}  // namespace game
