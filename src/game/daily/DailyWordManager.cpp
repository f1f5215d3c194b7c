#include "game/daily/DailyWordManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/daily/DailyRoundRecord.h"
#include "game/daily/DailyWordSchedule.h"
#include "game/daily/DailyWordStore.h"
#include "game/round/RoundController.h"
#include "game/round/WordLoader.h"

namespace game {

void DailyWordManager::Awake() {
    ClaimInstance();
    if (answersInFileOrder.empty()) WordLoader::LoadWords(answerWordFile, nullptr, &answersInFileOrder);
}

int DailyWordManager::Today() {
    return DailyWordSchedule::DayNumber(engine::Clock::Now());
}

DailyWordStats DailyWordManager::Stats() const {
    return DailyWordStore::LoadStats(Today());
}

int DailyWordManager::ShownDay() const {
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
    if (IsTodayDone()) return false;
    const int day = Today();
    round->StartRound(std::make_shared<DailyRoundRecord>(day, AnswerOf(day)));
    return true;
}

}  // namespace game
