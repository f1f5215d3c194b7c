/*
 * Joins the clock, the schedule, the store and the round controller into the flow of the daily
 * word. Awake loads the answer list that AnswerOf needs, StartToday hands a DailyRoundRecord to
 * the controller, and the end of an unpaid round leads to the result popup. Questions about the
 * day are worked out from the clock and the stored statistics at each call, so they turn over at
 * midnight without a reset.
 */
#include "game/daily/DailyWordManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/daily/DailyResultPopupUI.h"
#include "game/daily/DailyRoundRecord.h"
#include "game/daily/DailyWordSchedule.h"
#include "game/daily/DailyWordStore.h"
#include "game/round/GameManager.h"
#include "game/round/RoundController.h"
#include "game/round/WordLoader.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"

namespace game {

void DailyWordManager::Awake() {
    ClaimInstance();
    // A list already filled is kept. The order of the file matters because the schedule's shuffle
    // yields indexes into it.
    if (answersInFileOrder.empty()) WordLoader::LoadWords(answerWordFile, nullptr, &answersInFileOrder);
}

void DailyWordManager::Start() {
    if (GameManager* game = GameManager::Instance.Get())
        roundEnded = game->OnUnpaidRoundEnded.Subscribe(this, &DailyWordManager::HandleRoundEnded);
}

void DailyWordManager::OnDestroy() {
    roundEnded.Reset();
}

// Already recorded by the round (in the batch of its last guess): only the sound and the result.
void DailyWordManager::HandleRoundEnded(bool won) {
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->Play(won ? GameAudioType::Win : GameAudioType::Lose);
    // The lambda holds its own Ref and not this, so it does not depend on the manager still
    // existing when the delay ends.
    engine::Ref<DailyResultPopupUI> popup = resultPopup;
    // Counted in unscaled time, as the popups' effects are.
    engine::Tweens::DelayedCall(
        ResultDelay,
        [popup] {
            if (DailyResultPopupUI* p = popup.Get(); p && !p->IsOpen()) p->Show();
        },
        true);
}

int DailyWordManager::Today() {
    return DailyWordSchedule::DayNumber(engine::Clock::Now());
}

DailyWordStats DailyWordManager::Stats() const {
    return DailyWordStore::LoadStats(Today());
}

int DailyWordManager::ShownDay() const {
    // If day 12 was played and the clock then goes back to day 10, this stays 12 and NextWordAt
    // gives the start of day 13.
    return std::max(Today(), Stats().lastPlayed);
}

bool DailyWordManager::IsTodayDone() const {
    return Stats().lastPlayed >= Today();
}

std::u16string DailyWordManager::AnswerOf(int day) const {
    return DailyWordSchedule::Answer(day, answersInFileOrder);
}

std::optional<DailyWordSession> DailyWordManager::SessionOf(int day) const {
    auto session = DailyWordStore::LoadSession(Today());
    // The session's own day decides: a stored round of any other day is not handed out.
    if (session && session->day == day) return session;
    return std::nullopt;
}

engine::DateTime DailyWordManager::NextWordAt() const {
    return DailyWordSchedule::StartOfDay(ShownDay() + 1);
}

bool DailyWordManager::StartToday() {
    RoundController* round = RoundController::Instance.Get();
    if (!round) {
        engine::Log::Error("DailyWordManager: no RoundController in the scene; the daily word cannot start");
        return false;
    }
    // Tested before the record is built, so a finished day does not replace the round on the
    // controller.
    if (IsTodayDone()) return false;
    const int day = Today();
    auto record = std::make_shared<DailyRoundRecord>(day, AnswerOf(day));
    // The board is brought back either way: ended, it shows how the day went.
    record->RecordEndedBoard();
    round->StartRound(record);
    return true;
}

}  // namespace game
