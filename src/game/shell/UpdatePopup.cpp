#include "game/shell/UpdatePopup.h"

#include "engine/platform/Platform.h"
#include "game/economy/ConfigManager.h"
#include "game/shell/StoreLinks.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/Popup.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kPanelWidth = 900;
constexpr float kTitleHeight = 110;
// Two lines of body text.
constexpr float kMessageHeight = 150;
// The parts keep a spacing clear of the card's rim on every side, so the last button never
// sits on the rim, whichever buttons show.
constexpr Insets kPadding{Theme::CardFace.left + Theme::SpaceM, Theme::CardFace.bottom + Theme::SpaceL,
                          Theme::CardFace.right + Theme::SpaceM, Theme::CardFace.top + Theme::SpaceM};

// Two short literals: the formatter would cut a long one inside a word.
constexpr const char* kMessage =
    "نسخهٔ تازه‌ای از بازی در مایکت آمده است. "
    "برای به‌روزرسانی به فروشگاه بروید.";

}  // namespace

UpdatePopup* UpdatePopup::Build(engine::GameObject* parent, const char* name) {
    // The holder stays active so the prompt claims its instance with the scene, not when first shown.
    engine::GameObject* holder = Ui::Node(parent, name);
    Popup* popup = Popup::Build(holder, "Popup", {kPanelWidth, 0});
    engine::GameObject* panel = popup->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceL, kPadding);
    column->Add(Ui::Label(panel, "Title", "نسخهٔ تازه", Theme::PanelHeading), {0, kTitleHeight});
    column->Add(Ui::Label(panel, "Message", kMessage, Theme::PanelBody), {0, kMessageHeight});
    engine::Button* update =
        column->Add(Ui::Button(panel, "Update", "به‌روزرسانی", Theme::UpdateButton),
                    Theme::UpdateButton.size);
    engine::Button* close =
        column->Add(Ui::Button(panel, "Close", "بعداً", Theme::CloseButton), Theme::CloseButton.size);

    // Over the tutorial and every popup opened after it: the prompt comes from start-up.
    popup->staysOnTop = true;
    popup->blursBackground = true;

    auto* ui = holder->AddComponent<UpdatePopup>();
    ui->popup = popup;
    ui->updateButton = update;
    ui->closeButton = close;
    ui->column = column;
    ui->FitPanel();
    update->onClick.AddListener(ui, &UpdatePopup::GoToStore);
    close->onClick.AddListener(ui, &UpdatePopup::Hide);
    return ui;
}

void UpdatePopup::Awake() {
    if (!ClaimInstance()) return;
    // The store's own scheme must pass the platform's link check on the way to the intent.
    engine::Platform::AllowUrlScheme(StoreLinks::deepLinkScheme);
}

void UpdatePopup::Start() {
    // The version check ran in the loading scene, before this prompt existed.
    if (ConfigManager* config = ConfigManager::Instance.Get())
        if (const auto request = config->TakePendingUpdateRequest()) Show(*request);
}

void UpdatePopup::Show(bool isMandatory) {
    mandatory = isMandatory;
    Popup* p = popup.Get();
    if (!p) return;
    // A mandatory prompt stays: the back key neither closes it nor reaches what lies below.
    p->closesOnBack = !isMandatory;
    p->holdsBack = isMandatory;
    // Drawn above the tutorial and the other popups, whichever opened first.
    GetGameObject()->SetAsLastSibling();
    p->Open();
    if (engine::Button* close = closeButton.Get()) close->GetGameObject()->SetActive(!isMandatory);
    FitPanel();
}

void UpdatePopup::FitPanel() {
    // The mandatory prompt's panel ends under its one button.
    if (Column* c = column.Get()) c->FitHeight();
}

void UpdatePopup::Hide() {
    // Its close sound is the click, and the background goes back to what the page had.
    if (Popup* p = popup.Get()) p->Close();
}

bool UpdatePopup::IsShowing() const {
    const Popup* p = popup.Get();
    return p && p->IsOpen();
}

void UpdatePopup::GoToStore() {
    // The prompt is not hidden here, so it is still up when the player returns from the store.
    const std::string id = engine::Platform::ApplicationId();
    OpenStore(StoreLinks::DeepLink("details", id), StoreLinks::WebLink(id), StoreLinks::storePackage);
}

void UpdatePopup::OpenStore(const std::string& deepLink, const std::string& webLink,
                            const std::string& storePackage) {
    // A true result ends the attempt; the web link is used only after the store link has been
    // refused.
    if (TryOpenAndroidUrl(deepLink, storePackage)) return;
    if (browserOpener)
        browserOpener(webLink);
    else
        engine::Platform::OpenUrl(webLink);
}

bool UpdatePopup::TryOpenAndroidUrl(const std::string& url, const std::string& storePackage) {
    // An installed opener replaces the platform call completely, and its answer decides whether
    // the browser is tried.
    if (intentOpener) return intentOpener(url, storePackage);
    return engine::Platform::TryOpenStoreIntent(url, storePackage);
}

}  // namespace game
