/*
 * Builds the settings popup and keeps its four switch pictures in step with the stored settings.
 * The popup holds no on/off state of its own: a tap goes to Flip, which reads the setting through
 * IsOn, writes the opposite through Set, then has Draw read it again for the picture. Build fills
 * the button array before its first Redraw, since drawing finds each button there by its switch's
 * index.
 */
#include "game/shell/SettingsPopupUI.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "game/daily/HardModeRule.h"
#include "game/round/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HPopupPool.h"
#include "game/ui/Column.h"
#include "game/ui/HighContrast.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kPanelWidth = 900;
constexpr float kRowInset = 90;
// 900 less an inset of 90 on both sides leaves rows 720 wide.
constexpr engine::Vector2 kRowSize{kPanelWidth - 2 * kRowInset, 130};
constexpr engine::Vector2 kIcon{90, 90};
// The caption starts this far from the row's right edge, clear of the icon.
constexpr float kLabelRight = 120;
// The caption covers 120 to 540 from the right edge of the 720-wide row, which leaves 180 at the
// left end for the switch.
constexpr float kLabelWidth = 420;

struct SwitchRow {
    SettingsPopupUI::Switch which;
    const char* name;
    const char* caption;
    const char* icon;
};

// The order here is the order of the rows on the panel. SwitchCount must match the number of
// entries: a slot left unfilled would be a second Sfx row with null strings.
constexpr SwitchRow kRows[SettingsPopupUI::SwitchCount] = {
    {SettingsPopupUI::Switch::Sfx, "Sfx", "جلوه‌های صوتی", "icon_sfx"},
    {SettingsPopupUI::Switch::Music, "Music", "موسیقی", "icon_music"},
    {SettingsPopupUI::Switch::Palette, "Palette", "رنگ‌های پرکنتراست", "icon_star"},
    {SettingsPopupUI::Switch::HardMode, "HardMode", "حالت سخت", "icon_trophy"},
};

// A round with guesses on the board that is not over: its rule must not change under it.
bool RoundUnderway() {
    // With no game manager there is no round to protect, so hard mode may be switched.
    const GameManager* round = GameManager::Instance.Get();
    return round && round->CurrentRow() > 0 && !round->IsGameOver();
}

// The enum's values double as positions in the button array, so they must run from 0 without gaps
// and stay below SwitchCount.
int Index(SettingsPopupUI::Switch which) {
    return static_cast<int>(which);
}

// A row: the caption at the right, as Persian reads, and its switch at the left.
engine::Button* MakeSwitchRow(Column* column, const SwitchRow& row, std::function<void()> onClick) {
    engine::GameObject* obj = column->Add(Ui::Node(column->GetGameObject(), row.name), kRowSize);
    Ui::Icon(obj, "Icon", row.icon, Theme::TextOnPanel)
        ->GetRectTransform()
        ->Place({1, 0.5f}, kIcon, {0, 0}, {1, 0.5f});
    Ui::Label(obj, "Label", row.caption, Theme::PanelRowLabel)
        ->GetRectTransform()
        ->Place({1, 0.5f}, {kLabelWidth, kRowSize.y}, {-kLabelRight, 0}, {1, 0.5f});
    // The button hangs directly under the row, and Build relies on this to get back to the row
    // from the returned button.
    engine::Button* toggle = Ui::Button(obj, "Toggle", "", Theme::Toggle, std::move(onClick));
    toggle->GetGameObject()->GetComponent<engine::Image>()->GetRectTransform()->Place(
        {0, 0.5f}, Theme::Toggle.size, {0, 0}, {0, 0.5f});
    return toggle;
}

}  // namespace

SettingsPopupUI* SettingsPopupUI::Build(engine::GameObject* parent, const char* name) {
    auto* ui = Popup::Build<SettingsPopupUI>(parent, name, {kPanelWidth, 0});
    ui->blursBackground = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceL);
    column->Add(Ui::Label(panel, "Title", "تنظیمات", Theme::PanelHeading), {0, Popup::TitleHeight});
    const engine::Ref<SettingsPopupUI> self(ui);
    for (const SwitchRow& row : kRows) {
        engine::Button* toggle = MakeSwitchRow(column, row, [self, which = row.which] {
            if (self) self->Flip(which);
        });
        // Wide: the sound rows at the right, the look and rule rows at the left, low enough
        // for a turned phone at full size.
        column->Side(toggle->GetGameObject()->GetParent(), Index(row.which) / 2);
        // Stored by switch rather than by row position, so reordering the table cannot mix up the
        // pictures.
        ui->switches[Index(row.which)] = toggle;
    }
    ui->closeButton = column->Add(
        Ui::Button(panel, "CloseButton", "بستن", Theme::Primary, Ui::Call(ui, &SettingsPopupUI::Hide)),
        Theme::Primary.size);
    // The panel was created with height 0; its height can be fitted only once the last part is in
    // the column.
    column->FitHeight();
    Instance = ui;
    ui->Redraw();
    return ui;
}

void SettingsPopupUI::Awake() {
    // Build sets Instance outright, while this claims it only when empty, so a late Awake does not
    // displace the popup already registered.
    if (!Instance) Instance = this;
}

void SettingsPopupUI::Start() {
    Redraw();
}

bool SettingsPopupUI::IsOn(Switch which) {
    auto& prefs = engine::Preferences::Global();
    switch (which) {
        case Switch::Sfx:
            // A key never written counts as on, so sound starts enabled; any stored value other
            // than 1 reads as off.
            return prefs.GetInt(AudioManager::AUDIO_SFX_KEY, 1) == 1;
        case Switch::Music:
            return prefs.GetInt(AudioManager::AUDIO_MUSIC_KEY, 1) == 1;
        case Switch::Palette:
            return HighContrast::IsOn();
        case Switch::HardMode:
            return HardModeRule::IsOn();
    }
    return false;
}

void SettingsPopupUI::Set(Switch which, bool on) {
    if (which == Switch::Palette) {
        HighContrast::Set(on);
        return;
    }
    if (which == Switch::HardMode) {
        HardModeRule::Set(on);
        return;
    }
    // Without the audio service nothing is written, so the Draw that follows in Flip shows the old
    // state again.
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) {
        engine::Log::Warning(std::string("Settings: no audio service; the ") +
                             (which == Switch::Sfx ? "effects" : "music") + " switch is not changed");
        return;
    }
    if (which == Switch::Sfx)
        audio->ToggleSFX(on);
    else
        audio->ToggleMusic(on);
}

void SettingsPopupUI::Flip(Switch which) {
    // Refused in both directions: mid-round, hard mode can be turned neither on nor off.
    if (which == Switch::HardMode && RoundUnderway()) {
        HPopupPool::Refuse(HardModeMidRoundMessage);
        return;
    }
    Set(which, !IsOn(which));
    // Draws what was really stored, not what was asked for. With the Sfx key unset, IsOn gives
    // true, Set passes false to ToggleSFX, and the picture follows the key as it then stands.
    Draw(which);
}

void SettingsPopupUI::Redraw() {
    for (const SwitchRow& row : kRows) Draw(row.which);
}

void SettingsPopupUI::Draw(Switch which) {
    engine::Button* b = switches[Index(which)].Get();
    if (!b) return;
    if (auto* image = b->GetGameObject()->GetComponent<engine::Image>())
        image->SetSprite(IsOn(which) ? onSprite : offSprite);
}

void SettingsPopupUI::Show() {
    Open();
}

void SettingsPopupUI::Hide() {
    Close();
}

}  // namespace game
