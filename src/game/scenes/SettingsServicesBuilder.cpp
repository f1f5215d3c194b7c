#include "game/scenes/SettingsServicesBuilder.h"

#include "engine/ui/RectTransform.h"
#include "game/scenes/LetterPaletteApplier.h"
#include "game/services/AudioManager.h"
#include "game/shell/SettingsPopupUI.h"
#include "game/shell/TutorialManager.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

// Beside the statistics button, in the gap between the board and the keyboard.
constexpr engine::Vector2 kButtonOffset{Theme::Margin + 150 + Theme::SpaceM, 540};
constexpr float kIconLift = 4;

}  // namespace

void SettingsServicesBuilder::Build(engine::GameObject* root, engine::GameObject* gamePage) {
    root->AddComponent<LetterPaletteApplier>();
    engine::GameObject* popups = root->Find("Popups");
    if (!popups) popups = Ui::Node(root, "Popups");
    SettingsPopupUI* popup = SettingsPopupUI::Build(popups, PopupName);
    // Last, so a new player's first sight is the tutorial over everything else.
    TutorialManager::Build(root, popups);

    engine::Ref<SettingsPopupUI> ref(popup);
    engine::Button* button = Ui::Button(gamePage, ButtonName, "", Theme::SquareIconButton, [ref] {
        // The main page plays Click before it opens the popup; this button does the same.
        if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
        if (SettingsPopupUI* p = ref.Get()) p->Show();
    });
    engine::RectTransform::Of(button->GetGameObject())
        ->Place({0, 0}, Theme::SquareIconButton.size, kButtonOffset, {0, 0});
    // Under the page's own layers, like the statistics button: never over a round-end popup.
    if (engine::GameObject* keyboard = gamePage->Find("Keyboard"))
        button->GetGameObject()->SetSiblingIndex(keyboard->GetSiblingIndex() + 1);
    Ui::Icon(button->GetGameObject(), "Icon", "icon_settings")
        ->GetRectTransform()
        ->SetAnchoredPosition({0, kIconLift});
}

}  // namespace game
