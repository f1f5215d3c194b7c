/*
 * Assembles the win-streak challenge, from the chest it pays out to the button that leads to it.
 * Build hands objects forward as it goes: the manager gets its chest, the registration popup gets
 * the progress popup, and the button gets both, which fixes the order of those calls.
 */
#include "game/scenes/WinStreakBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentLoader.h"
#include "game/rewards/WinStreakManager.h"
#include "game/shell/WinStreakButtonUI.h"
#include "game/shell/WinStreakProgressPopupUI.h"
#include "game/shell/WinStreakRegisterPopupUI.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

// Beside the level card (520 wide, its top 440 below the page's): the first thing over the
// level it needs.
constexpr engine::Vector2 kButtonOffset{-400, -565};

// Compares exact names; the first match wins if the list holds two.
ChestData RewardChest() {
    for (const ChestData& chest : ContentLoader::Chests())
        if (chest.chestName == WinStreakBuilder::RewardChestName) return chest;
    // Never a challenge won for nothing: a plain chest stands in.
    engine::Log::Warning(std::string("WinStreakBuilder: no chest named '") +
                         WinStreakBuilder::RewardChestName + "' in " + ContentLoader::ChestsPath +
                         "; a completed challenge gives a plain chest");
    // The fields not filled in here keep ChestData's defaults.
    ChestData fallback;
    fallback.chestName = WinStreakBuilder::RewardChestName;
    fallback.possiblePowerUps = {CurrencyType::HintWord, CurrencyType::HintKeyboard, CurrencyType::Skip};
    return fallback;
}

}  // namespace

void WinStreakBuilder::Build(engine::GameObject* root, engine::GameObject* mainPage) {
    engine::GameObject* managerObject = engine::GameObject::Create(ManagerName);
    auto* manager = managerObject->AddComponent<WinStreakManager>();
    manager->rewardChest = RewardChest();

    // Shares the Popups node when root already has one, so a second of that name is not made.
    engine::GameObject* popups = root->Find("Popups");
    if (!popups) popups = Ui::Node(root, "Popups");
    WinStreakProgressPopupUI* progress = WinStreakProgressPopupUI::Build(popups, ProgressPopupName);
    WinStreakRegisterPopupUI* registration =
        WinStreakRegisterPopupUI::Build(popups, RegisterPopupName, progress);

    WinStreakButtonUI* button = WinStreakButtonUI::Build(mainPage, ButtonName, registration, progress);
    // Measured from the page's top centre to the button's own centre: 400 to the left and 565
    // down, which is 125 below the level card's top at 440.
    engine::RectTransform::Of(button->GetGameObject())
        ->Place({0.5f, 1}, Theme::PageIconButton.size, kButtonOffset, {0.5f, 0.5f});
}

}  // namespace game
