#include "game/scenes/ShellServicesBuilder.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentLoader.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"
#include "game/shell/StoreNotice.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"
#include "game/ui/WideFit.h"

namespace game {

void ShellServicesBuilder::Build(engine::GameObject* parent) {
    // A root of its own: keeping it across loads keeps the whole root tree, so it must not sit
    // under the scene's canvas.
    engine::GameObject* audio = engine::GameObject::Create("AudioManager");
    auto* manager = audio->AddComponent<AudioManager>();
    manager->audioEntries = ContentLoader::SoundTable();
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();

    engine::GameObject* layer = Ui::Node(parent, "MessagePopups");
    layer->SetAsLastSibling();
    // Pills as big per dp on a turned phone as on an upright one.
    layer->AddComponent<WideFit>();
    auto* pool = layer->AddComponent<HPopupPool>();
    pool->popupTemplate = &ShellServicesBuilder::MessagePopupPrefab;
    pool->parent = engine::RectTransform::Of(layer);
    // Says so when progress cannot be kept, with the pool's messages.
    layer->AddComponent<StoreNotice>();
}

engine::GameObject* ShellServicesBuilder::MessagePopupPrefab(engine::GameObject* parent) {
    constexpr engine::Vector2 kSize{860, 170};
    // Opaque, so the board never shows through the words.
    engine::GameObject* root =
        Place::Centre(Ui::Panel(parent, "MessagePopup", Theme::Toast), kSize)->GetGameObject();
    // Messages must never swallow the press the player makes next.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);

    auto* popup = root->AddComponent<HPopup>();
    popup->text = Place::Fill(Ui::Label(root, "Text", "", Theme::ToastText),
                              Insets::Symmetric(Theme::Margin * 2, Theme::SpaceM));
    return root;
}

}  // namespace game
