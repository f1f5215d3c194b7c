// Builds the main page, the hub the game opens on, into its page root.
//
// Objects it makes (the page is "Main/Pages/Main"):
//   Main/Pages/Main                      MainPageUI
//   Main/Pages/Main/Title                the game's name
//   Main/Pages/Main/Level/Value          the player level (rounds won), digits framed by direction marks
//   Main/Pages/Main/Start                starts a round on the game page
//   Main/Pages/Main/Buttons/Shop, LuckySpin, Stats, Settings   icon buttons, each with Icon and Caption
//   Main/Pages/Main/Buttons/Shop/Badge   pulses while a daily reward waits (hidden until then)
//   Main/Pages/Main/Rate                 the store's review page for this app
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class GameStatsUI;
class MainPageUI;

class MainPage {
public:
    static constexpr const char* StartLabel = "شروع بازی";

    // `statsPopup` is what the statistics button opens (may be null).
    static MainPageUI* Build(engine::GameObject* page, GameStatsUI* statsPopup);
    // Two columns on a screen wider than tall: the title, level and the buttons beside it at
    // the right, the start button, the icon row and the rate button at the left. Once the
    // win-streak and daily-word buttons are on the page.
    static void FitWide(engine::GameObject* page);
};

}  // namespace game
