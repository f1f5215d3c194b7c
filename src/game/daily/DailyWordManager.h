// The word of the day: today's number on the local clock, whether today is done, today's round
// started (or brought back) on the round controller, and what the button and popups show.
// The day changes at local midnight; the highest day played is never lowered, so with the clock
// set back a day at or before it stays played.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/daily/DailyWordSession.h"
#include "game/daily/DailyWordStats.h"
#include "game/services/Service.h"

namespace game {

class DailyResultPopupUI;

class DailyWordManager : public engine::Behaviour,
                         public Service<DailyWordManager, SecondCopy::ReplacesFirst, ServiceLifetime::Scene> {
public:
    // The answer list as a text asset (set by the scene), read in its file order.
    std::string answerWordFile;
    std::vector<std::u16string> answersInFileOrder;
    // Optional, set in the scene: opened at the daily round's end, once its last tiles have turned.
    engine::Ref<DailyResultPopupUI> resultPopup;
    static constexpr float ResultDelay = 0.9f;

    // Today's day number.
    static int Today();
    // The day the button and the popups speak of: today, or a later day already played when the
    // clock was set back.
    int ShownDay() const;
    bool IsTodayDone() const;
    std::u16string AnswerOf(int day) const;
    // Read from the store each time (repaired there when bad).
    DailyWordStats Stats() const;
    // The stored round of `day`, or none.
    std::optional<DailyWordSession> SessionOf(int day) const;
    // When the word after the shown day's comes: the midnight that starts the next day.
    engine::DateTime NextWordAt() const;

    // Starts today's round on the round controller, restoring its stored guesses; false (nothing
    // started) once today is done or without a round controller.
    bool StartToday();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleRoundEnded(bool won);

    engine::Subscription roundEnded;
};

}  // namespace game
