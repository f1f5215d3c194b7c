// The prompt to update the app from the store, asked for by the economy configuration's version
// check; and the store-link opener it shares with the main page's rate button. A mandatory
// prompt has no close button and holds the back key: its only way out is the store.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/Service.h"
#include "game/ui/Column.h"
#include "game/ui/Popup.h"

namespace game {

class UpdatePopup : public engine::Behaviour,
                    public Service<UpdatePopup, SecondCopy::DestroysItself, ServiceLifetime::Scene> {
public:
    // Set in the scene: the popup (its root inactive while hidden) and its two buttons.
    engine::Ref<Popup> popup;
    engine::Ref<engine::Button> updateButton;
    engine::Ref<engine::Button> closeButton;
    // Lays out the panel's parts; the panel is as tall as what is shown on it.
    engine::Ref<Column> column;

    void Show(bool isMandatory);
    // The popup's one close, the close button's and the back key's (an optional prompt only).
    void Hide();
    void GoToStore();
    bool IsShowing() const;
    bool IsMandatory() const { return mandatory; }

    // Tries the deep link in the store app, then the web page in the browser.
    static void OpenStore(const std::string& deepLink, const std::string& webLink,
                          const std::string& storePackage);
    // The intent step: false off Android or when no store app takes the link.
    static bool TryOpenAndroidUrl(const std::string& url, const std::string& storePackage);

    // The platform's openers; tests bind recorders here. Unbound means the platform's own.
    static inline engine::Hook<bool(const std::string& url, const std::string& storePackage)> intentOpener;
    static inline engine::Hook<bool(const std::string& url)> browserOpener;

    // The prompt, hidden, at `parent`/`name`: the holder carries the UpdatePopup, its child "Popup"
    // the backdrop and panel with Title, Message, Update and Close.
    static UpdatePopup* Build(engine::GameObject* parent, const char* name);

protected:
    void Awake() override;
    void Start() override;

private:
    void FitPanel();

    bool mandatory = false;
};

}  // namespace game
