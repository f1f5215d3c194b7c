/*
 * Sets up sound, rewarded ads and short messages for the app. Build makes the two service roots,
 * then a layer under the caller's parent whose pool receives MessagePopupPrefab as a function. No
 * popup is built at that point; each call of the function yields a fresh one with its own label.
 */
#include "game/scenes/ShellServices.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"
#include "game/ui/Theme.h"

namespace game {

void ShellServices::Build(engine::GameObject* parent) {
    // A root of its own: keeping it across loads keeps the whole root tree, so it must not sit
    // under the scene's canvas.
    engine::GameObject* audio = engine::GameObject::Create("AudioManager");
    auto* manager = audio->AddComponent<AudioManager>();
    manager->audioEntries = AudioManager::LoadSoundTable();
    // No ids are set here: AdsManager carries its own as member defaults, and its Awake requests
    // the first video.
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();

    engine::GameObject* layer = engine::GameObject::Create("MessagePopups", parent);
    auto* layerRect = engine::RectTransform::Of(layer);
    layerRect->Stretch();
    // Last among the siblings present now, so it draws over them; a page added to the parent
    // afterwards would cover it.
    layer->SetAsLastSibling();
    auto* pool = layer->AddComponent<HPopupPool>();
    pool->popupTemplate = &ShellServices::MessagePopupPrefab;
    pool->parent = layerRect;
}

engine::GameObject* ShellServices::MessagePopupPrefab(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("MessagePopup", parent);
    engine::RectTransform::Of(root)->Place({0.5f, 0.5f}, {860, 190});

    auto* panel = root->AddComponent<engine::Image>();
    panel->SetSprite("panel");
    panel->SetType(engine::Image::Type::Sliced);
    panel->SetRaycastTarget(false);

    // Messages must never swallow the press the player makes next.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);

    engine::GameObject* label = engine::GameObject::Create("Text", root);
    // The 24 above and below leave 190 - 48 = 142 units of height for the words.
    engine::RectTransform::Of(label)->Stretch(Theme::Margin * 2, 24, Theme::Margin * 2, 24);
    auto* text = label->AddComponent<engine::RtlText>();
    text->SetFontSize(Theme::FontBody);
    text->SetColor(Theme::TextOnPanel);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // A message too long at FontBody may shrink, with FontSmall as the floor.
    text->SetBestFit(true, Theme::FontSmall);
    text->SetRaycastTarget(false);

    auto* popup = root->AddComponent<HPopup>();
    popup->text = text;
    return root;
}

}  // namespace game
