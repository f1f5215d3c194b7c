// Builds the pages around the game page and the page manager over them.
//
// Objects it makes (pages is "Main/Pages", which carries PageManager):
//   Main/Pages/Main                   the main page's root, filled by the main page's builder
//   Main/Pages/Shop, DailyReward      titled pages ("Title") with a "BackButton"
//   Main/Pages/LearnPage              the how-to-play page (HowToPlayPage)
//   Main/Pages/Game/LearnButton, ShopButton   the game page's buttons (GamePageUI)
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ShellPages {
public:
    static constexpr const char* LearnButtonName = "LearnButton";
    static constexpr const char* ShopButtonName = "ShopButton";
    // The blurred background's softening, in canvas units on the 1080-wide layout.
    static constexpr float BlurRadius = 28;

    // The main page's empty root under pages.
    static engine::GameObject* BuildMainRoot(engine::GameObject* pages);
    // A full-screen page with its title at the top and a back button at the top right.
    static engine::GameObject* BuildTitledPage(engine::GameObject* pages, const char* name,
                                               const char* title);
    static void AddBackButton(engine::GameObject* page);
    // The how-to-play and shop buttons beside the board's foot, and the screen kept awake.
    static void DecorateGamePage(engine::GameObject* gamePage);
    // PageManager on `pages` over the canvas's background; every page is registered.
    static void BuildPageManager(engine::GameObject* canvas, engine::GameObject* pages,
                                 engine::GameObject* mainPage, engine::GameObject* gamePage,
                                 engine::GameObject* shop, engine::GameObject* dailyReward,
                                 engine::GameObject* learn);
};

}  // namespace game
