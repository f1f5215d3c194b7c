// A button that pays coins for each rewarded video watched, up to a number of videos per local
// calendar day; once the day's are used it greys out and counts down to local midnight, when the
// count starts again from zero. The coins and the day's count are one save, made when the reward
// arrives whether or not the button is still there; its counter shows the coins as they land.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CountdownLabel.h"

namespace game {

class FreeCoinButton : public engine::Behaviour {
public:
    static constexpr const char* LAST_AD_DATE_KEY = "FreeCoinButton_LastAdDate";
    static constexpr const char* ADS_WATCHED_KEY = "FreeCoinButton_AdsWatchedCount";
    static constexpr const char* FreeText = "رایگان";
    static constexpr const char* NoVideoMessage = "ویدیویی برای نمایش موجود نیست";
    // A reward flies to its counter as at most this many icons, this far apart; a flight that
    // cannot land lets its coins show this long after it should have landed.
    static constexpr int FlyIcons = 5;
    static constexpr float FlyStagger = 0.1f;
    static constexpr float LandingGrace = 1.0f;

    // Set by the scene builder.
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Text> amountTxt;
    engine::Ref<engine::Text> timerText;
    engine::Ref<CountdownLabel> countdown;       // on timerText; made at start when missing
    engine::Ref<engine::RectTransform> flyFrom;  // where the coins take off; the button when null
    static constexpr int DefaultAdsPerDay = 5;
    int maxAdsPerDay = DefaultAdsPerDay;

    // Coins per video, from the active configuration at start.
    int amount = 0;

    // Re-reads the stored day and enters the state it gives.
    void CheckButtonState();
    void OnClick();

    bool IsCooldown() const { return isCooldown; }
    int CurrentAdsWatched() const { return currentAdsWatched; }
    engine::DateTime NextResetTime() const { return nextResetTime; }

    // What the stored keys say about the day of `now`.
    struct Day {
        int watched = 0;          // videos counted for that day
        bool resetCount = false;  // the stored count belongs to another day (or is unreadable)
        bool movedBack = false;   // the stored moment lies on a later day: the clock went back
    };
    static Day ReadDay(engine::DateTime now);
    // Videos counted today, without writing anything (the script runner's dump).
    static int WatchedToday();
    // The reward of one video at `now`: the coins and the day's count in one save. Returns the
    // coins the balance took (less than `coins` at the top of its range).
    static int CreditVideo(int coins, engine::DateTime now);

protected:
    void Start() override;
    void Update() override;
    float UpdateDueIn() const override;

private:
    void EnterReady();
    void EnterCooldown();
    void SetGrey(bool grey);
    // The view's part of a reward credited already: the count, the state, the coins' flight.
    void ShowReward(int credited);

    bool started = false;
    bool inert = false;
    bool isCooldown = false;
    int currentAdsWatched = 0;
    engine::DateTime nextResetTime;
    engine::DateTime checkedDay;  // the local date the state was last worked out for
};

}  // namespace game
