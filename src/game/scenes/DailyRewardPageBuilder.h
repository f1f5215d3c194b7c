// The daily reward: its manager (Main/DailyRewardManager, over the track read from
// data/daily_rewards.json and the chests it names) and its page's contents.
//
// Objects it makes on the page (Main/Pages/DailyReward, a titled page):
//   Bar/Currencies/Coin, HintWord, HintKeyboard, Skip   the page's own counters (CurrencyPage)
//   Days/Day1 ... DayN        a card per day: Title, Icon, Amount, Claim (its "Label")
//   TimerCaption, Timer       time left until the next claim; empty (the caption hidden) while one waits
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class DailyRewardManager;
class DailyRewardUI;
class MainPageUI;

class DailyRewardPageBuilder {
public:
    // The manager under `root`, ahead of the pages so it is awake before any view asks it; the
    // page's contents on `page`; the main page's badge bound to the manager.
    static DailyRewardUI* Build(engine::GameObject* root, engine::GameObject* page, MainPageUI* mainPage);
};

}  // namespace game
