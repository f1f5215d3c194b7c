// The five pages of the main scene: the key of the page table and of the back stack.
#pragma once

namespace game {

enum class PageType {
    Main = 0,  // the only page shown on the plain background
    Game = 1,
    Shop = 2,
    DailyReward = 3,
    LearnPage = 4,
};

inline const char* PageTypeName(PageType type) {
    switch (type) {
        case PageType::Main:
            return "Main";
        case PageType::Game:
            return "Game";
        case PageType::Shop:
            return "Shop";
        case PageType::DailyReward:
            return "DailyReward";
        case PageType::LearnPage:
            return "LearnPage";
    }
    return "?";
}

}  // namespace game
