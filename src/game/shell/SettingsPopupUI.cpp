#include "game/shell/SettingsPopupUI.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "game/services/AudioManager.h"
#include "game/ui/HighContrast.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr engine::Vector2 kPanelSize{900, 1000};
constexpr float kFirstRowTop = 240;
constexpr float kRowHeight = 170;
constexpr float kRowInset = 90;

// A row: the caption at the right, as Persian reads, and its switch at the left.
engine::Button* MakeSwitchRow(engine::GameObject* panel, const char* name, const char* caption,
                              const char* iconSprite, int index) {
    engine::GameObject* row = Ui::Node(panel, name);
    Place::Top(row, {kPanelSize.x - 2 * kRowInset, kRowHeight}, kFirstRowTop + index * kRowHeight);
    engine::Image* icon = Ui::Icon(row, "Icon", iconSprite, Theme::TextOnPanel);
    icon->GetRectTransform()->Place({1, 0.5f}, {90, 90}, {0, 0}, {1, 0.5f});
    Ui::Label(row, "Label", caption, Theme::PanelRowLabel)
        ->GetRectTransform()
        ->Place({1, 0.5f}, {420, kRowHeight}, {-120, 0}, {1, 0.5f});
    engine::Button* toggle = Ui::Button(row, "Toggle", "", Theme::Toggle);
    toggle->GetGameObject()->GetComponent<engine::Image>()->GetRectTransform()->Place(
        {0, 0.5f}, Theme::Toggle.size, {0, 0}, {0, 0.5f});
    return toggle;
}

}  // namespace

SettingsPopupUI* SettingsPopupUI::Build(engine::GameObject* parent, const char* name) {
    auto* ui = Popup::Build<SettingsPopupUI>(parent, name, kPanelSize);
    engine::GameObject* panel = ui->panel->GetGameObject();
    ui->blursBackground = true;
    Popup::Title(panel, kPanelSize.x, "تنظیمات");
    ui->sfxButton = MakeSwitchRow(panel, "Sfx", "جلوه‌های صوتی", "icon_sfx", 0);
    ui->musicButton = MakeSwitchRow(panel, "Music", "موسیقی", "icon_music", 1);
    ui->paletteButton = MakeSwitchRow(panel, "Palette", "رنگ‌های پرکنتراست", "icon_star", 2);
    engine::Button* close = Popup::FootButton(panel, kPanelSize.x, "CloseButton", "بستن");
    ui->closeButton = close;
    ui->sfxButton->onClick.AddListener(ui, &SettingsPopupUI::OnSFXClicked);
    ui->musicButton->onClick.AddListener(ui, &SettingsPopupUI::OnMusicClicked);
    ui->paletteButton->onClick.AddListener(ui, &SettingsPopupUI::OnPaletteClicked);
    close->onClick.AddListener(ui, &SettingsPopupUI::Hide);
    Instance = ui;
    ui->Redraw();
    return ui;
}

void SettingsPopupUI::Awake() {
    if (!Instance) Instance = this;
}

void SettingsPopupUI::Start() {
    Redraw();
}

void SettingsPopupUI::Redraw() {
    auto& prefs = engine::Preferences::Global();
    const int sfx = prefs.GetInt(AudioManager::AUDIO_SFX_KEY, 1);
    const int music = prefs.GetInt(AudioManager::AUDIO_MUSIC_KEY, 1);
    UpdateSFXUI(sfx == 1);
    UpdateMusicUI(music == 1);
    UpdatePaletteUI(HighContrast::IsOn());
}

void SettingsPopupUI::Show() {
    Open();
}

void SettingsPopupUI::Hide() {
    Close();
}

void SettingsPopupUI::OnSFXClicked() {
    const bool state = engine::Preferences::Global().GetInt(AudioManager::AUDIO_SFX_KEY, 1) != 1;
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->ToggleSFX(state);
    else
        engine::Log::Warning("Settings: no audio service; the effects switch is not changed");
    UpdateSFXUI(state);
}

void SettingsPopupUI::OnMusicClicked() {
    const bool state = engine::Preferences::Global().GetInt(AudioManager::AUDIO_MUSIC_KEY, 1) != 1;
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->ToggleMusic(state);
    else
        engine::Log::Warning("Settings: no audio service; the music switch is not changed");
    UpdateMusicUI(state);
}

void SettingsPopupUI::OnPaletteClicked() {
    const bool state = !HighContrast::IsOn();
    HighContrast::Set(state);
    UpdatePaletteUI(state);
}

void SettingsPopupUI::UpdateSFXUI(bool state) {
    SetPicture(sfxButton, state);
}

void SettingsPopupUI::UpdateMusicUI(bool state) {
    SetPicture(musicButton, state);
}

void SettingsPopupUI::UpdatePaletteUI(bool state) {
    SetPicture(paletteButton, state);
}

void SettingsPopupUI::SetPicture(const engine::Ref<engine::Button>& button, bool state) {
    engine::Button* b = button.Get();
    if (!b) return;
    if (auto* image = b->GetGameObject()->GetComponent<engine::Image>())
        image->SetSprite(state ? onSprite : offSprite);
}

}  // namespace game
