#include "game/shell/DailyWordButtonUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/daily/DailyResultPopupUI.h"
#include "game/daily/DailyWordManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/shell/PageManager.h"

namespace game {

std::string DailyWordButtonUI::NumberFor(int day) {
    return "روز " + engine::RtlText::ToPersianDigits(std::to_string(day));
}

void DailyWordButtonUI::OnEnable() {
    shownDay = shownDone = -1;
    sinceRefresh = 0;
    Refresh();
}

// The day is read off the clock every frame (cheap, and a clock moved by a script or the player
// shows at once); the stored records once a second.
void DailyWordButtonUI::Update() {
    sinceRefresh += engine::Time::UnscaledDeltaTime();
    if (sinceRefresh < PollSeconds && DailyWordManager::Today() == seenToday) return;
    sinceRefresh = 0;
    Refresh();
}

float DailyWordButtonUI::UpdateDueIn() const {
    return std::max(0.f, PollSeconds - sinceRefresh);
}

void DailyWordButtonUI::Refresh() {
    DailyWordManager* daily = DailyWordManager::Instance.Get();
    if (!daily) return;
    seenToday = DailyWordManager::Today();
    const int day = daily->ShownDay();
    const bool done = daily->IsTodayDone();
    // The store is read once a second; the labels change only when the day or its state does.
    if (day == shownDay && static_cast<int>(done) == shownDone) return;
    shownDay = day;
    shownDone = done;
    if (engine::RtlText* number = numberText.Get()) number->SetText(NumberFor(day));
    if (engine::RtlText* caption = captionText.Get()) caption->GetGameObject()->SetActive(!done);
    if (engine::GameObject* mark = check.Get()) mark->SetActive(done);
    if (CountdownLabel* countdown = timer.Get()) {
        countdown->GetGameObject()->SetActive(done);
        if (done)
            countdown->Until(daily->NextWordAt());
        else
            countdown->Stop();
    }
}

void DailyWordButtonUI::OnClicked() {
    PageManager* pages = PageManager::Instance.Get();
    // A second press while the page slides away would stack the game page twice.
    if (pages && pages->GetCurrentPage() != PageType::Main) return;
    DailyWordManager* daily = DailyWordManager::Instance.Get();
    if (!daily) {
        engine::Log::Error("No DailyWordManager in the main scene: the daily word cannot start");
        return;
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
    if (daily->IsTodayDone()) {
        if (DailyResultPopupUI* popup = resultPopup.Get()) popup->Show();
        return;
    }
    if (pages) pages->Show(PageType::Game, false);
    StartCoroutine(StartRoundOnShownPage());
}

// One frame late, as the start button does: a board and keys switched on for the first time set
// themselves up before their first frame, and would otherwise reset the round just started.
engine::Routine DailyWordButtonUI::StartRoundOnShownPage() {
    co_await engine::NextFrame();
    if (DailyWordManager* daily = DailyWordManager::Instance.Get()) daily->StartToday();
}

}  // namespace game
