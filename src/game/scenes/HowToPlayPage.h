// Builds the how-to-play page: the rules in Persian, with one example row per tile colour.
//
// Objects it makes (pages is "Main/Pages"):
//   Main/Pages/LearnPage              the page; "Title" and "BackButton" as on every titled page
//   Main/Pages/LearnPage/Card/Intro   the rules
//   Main/Pages/LearnPage/Card/Example0..2        a row of five tiles (Tile0..4, column 0 at the
//                                     right) and "Caption" under it: green, yellow, grey
//   Main/Pages/LearnPage/Card/Keys    how the keyboard keeps the colours
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class HowToPlayPage {
public:
    static constexpr const char* Name = "LearnPage";
    static engine::GameObject* Build(engine::GameObject* pages);
};

}  // namespace game
