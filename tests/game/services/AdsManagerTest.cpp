// The rewarded-ad service against the simulated network: the reward action runs once and only
// for a video watched to the end, a video is reloaded after every show, each network mode
// behaves as a player would see it, and a failing network is retried at a falling pace with a
// log that does not grow with time.
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using Sdk = engine::RewardedVideoSdk;
using Mode = Sdk::Mode;
// One step of simulated time. Run and RunUntilLoaded turn seconds into whole steps of this size,
// so 0.1 s is 6 steps and Run(Frame) is exactly one.
constexpr float Frame = 1 / 60.f;
constexpr const char* SdkTag = "RewardedVideoSdk: ";

struct Line {
    engine::Log::Level level;
    std::string text;
    double at;  // unscaled game time
};

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        Sdk::Reset();
        // The sink goes in after the three resets, so the record holds nothing they log. Each line
        // is stamped with unscaled time as it arrives, which is what lets LoadRequests measure the
        // intervals between attempts.
        oldSink = engine::Log::SetSink([this](engine::Log::Level level, const std::string& text) {
            lines.push_back({level, text, engine::Time::UnscaledTime()});
        });
        engine::Canvas::SetScreenSize(540, 960);
        engine::World::BuildScope scope;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(canvas);
    }
    // The sink captures this fixture, so the old one must be back before the fixture is destroyed.
    // It is restored last because the resets above it may still log.
    void TearDown() override {
        Sdk::Reset();
        engine::World::Reset();
        engine::Time::Reset();
        engine::Log::SetSink(std::move(oldSink));
    }

    // The mode is set before the component exists, so whatever the service asks of the network as
    // it wakes already meets that mode.
    AdsManager* Create(Mode mode = Mode::Fill) {
        Sdk::SetMode(mode);
        return engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }
    static void Run(float seconds) {
        // Rounded rather than truncated: the float quotient can land just under a whole number,
        // and truncating would then drop a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / Frame)); i < n; ++i)
            engine::World::Step(Frame);
    }
    // Runs until a video is ready, at most `limit` seconds.
    static bool RunUntilLoaded(float limit) {
        // Looks before each step, so a video that is already loaded costs no game time; the check
        // after the loop catches one that arrives on the last step. It asks the network directly
        // because IsAdAvailable writes a log line of its own, which would disturb the tests that
        // compare exact lines.
        for (int i = 0, n = static_cast<int>(std::lround(limit / Frame)); i < n; ++i) {
            if (Sdk::IsLoaded(AdsManager::Instance->rewardID)) return true;
            engine::World::Step(Frame);
        }
        return Sdk::IsLoaded(AdsManager::Instance->rewardID);
    }
    // The extra 0.1 s is 6 steps past the end of the video, enough for the close to be reported
    // and handled.
    static void WatchToTheEnd() { Run(Sdk::GetVideoDuration() + 0.1f); }

    // The service's own lines (the network's are tagged), from index `from` on.
    std::vector<std::string> ServiceLines(size_t from = 0) const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the text, so this is a prefix test;
        // a tag in the middle of a service line would not drop it.
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].text.rfind(SdkTag, 0) != 0) out.push_back(lines[i].text);
        return out;
    }
    // Counts lines, not occurrences, over everything recorded since SetUp, the network's lines
    // included.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (const Line& l : lines)
            if (l.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Moments the network was asked for a video.
    std::vector<double> LoadRequests() const {
        std::vector<double> at;
        for (const Line& l : lines)
            if (l.text.rfind(std::string(SdkTag) + "loading placement", 0) == 0) at.push_back(l.at);
        return at;
    }

    // Grows for the whole test and is never cleared; a test that wants only later lines remembers
    // the size and passes it to ServiceLines.
    std::vector<Line> lines;
    engine::Log::Sink oldSink;
};

TEST_F(AdsManagerTest, AWatchedVideoRunsTheActionOnceAndTheNextVideoIsLoaded) {
    AdsManager* ads = Create();
    ASSERT_TRUE(RunUntilLoaded(Sdk::FillDelay + 0.1f));
    EXPECT_TRUE(ads->IsAdAvailable());

    int runs = 0;
    // Taken after the IsAdAvailable call above, whose log line would otherwise head the exact list
    // compared below.
    size_t mark = lines.size();
    ads->ShowAdForReward([&] { ++runs; });
    EXPECT_TRUE(Sdk::IsShowing());
    EXPECT_FALSE(ads->IsAdAvailable()) << "the shown video is used up";
    // Stops half a second before the end, when the reward is not yet due; the next 0.6 s carries
    // the run 0.1 s past it.
    Run(Sdk::GetVideoDuration() - 0.5f);
    EXPECT_EQ(runs, 0) << "not before the reward";
    Run(0.6f);
    EXPECT_EQ(runs, 1);

    // The "True" check is made inside ShowAdForReward. The "False" one comes from this test's own
    // IsAdAvailable call while the video was showing, so removing that expectation would change
    // this list.
    const std::vector<std::string> expected = {
        "ShowAdForReward called",     "IsAdAvailable check: True",          "Ad is available \u2192 showing",
        "IsAdAvailable check: False", "Rewarded Ad Closed. Rewarded: True", "Reward granted",
        "Preparing next rewarded ad",
    };
    EXPECT_EQ(ServiceLines(mark), expected);

    EXPECT_TRUE(RunUntilLoaded(Sdk::FillDelay + 0.1f)) << "reloaded after the show";
    // A second close report without a new show finds the slot empty.
    ads->OnRewardedClosed(nullptr, {ads->rewardID, true});
    EXPECT_EQ(runs, 1);
}

TEST_F(AdsManagerTest, AVideoClosedEarlyRunsNothingKeepsTheActionAndReloads) {
    AdsManager* ads = Create();
    ASSERT_TRUE(RunUntilLoaded(2));
    int first = 0, second = 0;
    ads->ShowAdForReward([&] { ++first; });
    Run(1);
    Sdk::CloseVideo();
    // One step is allowed for the early close to reach the service before its effects are checked.
    Run(Frame);
    EXPECT_FALSE(Sdk::IsShowing());
    EXPECT_EQ(Count("Rewarded Ad Closed. Rewarded: False"), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Count("Preparing next rewarded ad"), 1);
    EXPECT_TRUE(RunUntilLoaded(Sdk::FillDelay + 0.1f));

    // The unrewarded action stays stored until a later show replaces it.
    ads->ShowAdForReward([&] { ++second; });
    WatchToTheEnd();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, ShowingWithNoVideoNeverRunsThatActionEvenAfterALaterReward) {
    AdsManager* ads = Create(Mode::NoFill);
    Run(1.5f);
    int early = 0, later = 0;
    // Counted just before the refused show, so a load triggered by that show would appear as a
    // difference. The video that arrives later is therefore due to the retry timer.
    size_t requests = LoadRequests().size();
    ads->ShowAdForReward([&] { ++early; });
    EXPECT_EQ(Count("Ad NOT loaded yet"), 1);
    EXPECT_FALSE(Sdk::IsShowing());
    EXPECT_EQ(LoadRequests().size(), requests) << "no load is asked for by a refused show";

    Sdk::SetMode(Mode::Fill);
    ASSERT_TRUE(RunUntilLoaded(5));
    ads->ShowAdForReward([&] { ++later; });
    WatchToTheEnd();
    // A refused show must not leave its action behind: if it did, the reward of the later show
    // could run it.
    EXPECT_EQ(early, 0);
    EXPECT_EQ(later, 1);
}

struct ModeCase {
    Mode mode;
    float after;  // seconds since creation
    bool available;
};

class AdsManagerModes : public AdsManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdsManagerModes, AVideoIsReadyOnlyWhenTheNetworkFillsIt) {
    const ModeCase c = GetParam();
    AdsManager* ads = Create(c.mode);
    Run(c.after);
    EXPECT_EQ(ads->IsAdAvailable(), c.available);
    const bool fails = c.mode == Mode::NoFill || c.mode == Mode::Error;
    // Being late is not a failure: Slow at 7.5 s has no video yet, but its failure count must
    // still be 0.
    EXPECT_EQ(ads->ConsecutiveLoadFailures() > 0, fails);
    if (!c.available) {
        int runs = 0;
        ads->ShowAdForReward([&] { ++runs; });
        // With Fill at 0.5 s the video arrives during this wait. It must not start by itself or
        // pay out for the show that was refused earlier.
        WatchToTheEnd();
        EXPECT_EQ(runs, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AdsManagerModes,
    ::testing::Values(ModeCase{Mode::Fill, 0.5f, false}, ModeCase{Mode::Fill, 1.1f, true},
                      ModeCase{Mode::Slow, 7.5f, false}, ModeCase{Mode::Slow, 8.1f, true},
                      ModeCase{Mode::NoFill, 30, false}, ModeCase{Mode::Error, 30, false}));

TEST_F(AdsManagerTest, AFailedPlaybackRunsNothingAndAsksForANewVideoAtOnce) {
    AdsManager* ads = Create();
    ASSERT_TRUE(RunUntilLoaded(2));
    // Switched only once a video is loaded, so the show is accepted and it is the playback that
    // fails.
    Sdk::SetMode(Mode::Error);
    int runs = 0;
    size_t requests = LoadRequests().size();
    ads->ShowAdForReward([&] { ++runs; });
    Run(Frame);
    EXPECT_FALSE(Sdk::IsShowing());
    EXPECT_EQ(Count("Ad ERROR \u2192 Placement: " + ads->rewardID + " Reason: video playback failed"), 1);
    // The request must come within the single step just run, so a playback failure skips the
    // back-off wait that a load failure would start.
    EXPECT_EQ(LoadRequests().size(), requests + 1);
    EXPECT_EQ(ads->ConsecutiveLoadFailures(), 0) << "a playback failure is not a load failure";

    Sdk::SetMode(Mode::Fill);
    // The limit allows for the reload already under way to fail: its answer time, the first retry
    // wait, then a successful fill, with 0.2 s to spare.
    EXPECT_TRUE(RunUntilLoaded(Sdk::FailDelay + AdsManager::FIRST_RETRY_DELAY + Sdk::FillDelay + 0.2f));
    WatchToTheEnd();
    EXPECT_EQ(runs, 0);
}

TEST_F(AdsManagerTest, AFailingNetworkIsAskedAtADoublingIntervalWithAFewLogLinesInAll) {
    Create(Mode::Error);
    const size_t startup = lines.size();
    Run(600);

    // Each attempt takes the network's answer time, then the wait: 1, 2, 4 ... 32, then 60 s.
    std::vector<double> at = LoadRequests();
    ASSERT_GE(at.size(), 10u);
    for (size_t i = 1; i < at.size(); ++i) {
        // The wait doubles from the first delay and is capped: the gap after the first request
        // uses 1 * 2^0 = 1 s, the sixth 32 s, and the seventh would be 64 s but is held at 60 s.
        double wait = std::min(AdsManager::FIRST_RETRY_DELAY * std::pow(2.0, static_cast<double>(i - 1)),
                               static_cast<double>(AdsManager::MAX_RETRY_DELAY));
        // Answers and waits can end only on a step, so each gap may be off by a few frames.
        EXPECT_NEAR(at[i] - at[i - 1], Sdk::FailDelay + wait, 3 * Frame) << "attempt " << i;
    }
    // The first seven requests need waits of 1+2+4+8+16+32 = 63 s. The 537 s left hold at most
    // eight more at 60 s or longer, which makes 15 at the outside.
    EXPECT_LE(at.size(), 16u) << "against about 300 without the back-off";

    // Only the first failure, the first retry and the arrival at the longest wait are logged; the
    // attempts between them are silent.
    const std::vector<std::string> expected = {
        "Ad ERROR \u2192 Placement: " + AdsManager::Instance->rewardID + " Reason: network error",
        "Retry PrepareRewardedAd in 1 s",
        "Ad loads keep failing; retrying every 60 s",
    };
    EXPECT_EQ(ServiceLines(startup), expected);
    Run(600);
    EXPECT_EQ(ServiceLines(startup), expected) << "the log does not grow with time";
}

TEST_F(AdsManagerTest, ALoadedVideoResetsTheBackOffAndTheNextFailureIsLoggedAgain) {
    AdsManager* ads = Create(Mode::Error);
    // Five failures need waits of only 1+2+4+8 = 15 s, which leaves 25 s for the network's
    // answers.
    Run(40);
    ASSERT_GE(ads->ConsecutiveLoadFailures(), 5);
    Sdk::SetMode(Mode::Fill);
    // The switch can fall anywhere inside a wait, so the limit covers the longest one plus time
    // for the load.
    ASSERT_TRUE(RunUntilLoaded(AdsManager::MAX_RETRY_DELAY + 3));
    EXPECT_EQ(ads->ConsecutiveLoadFailures(), 0);
    EXPECT_EQ(Count("Ad loading recovered after"), 1);

    ads->ShowAdForReward([] {});
    Sdk::SetMode(Mode::Error);  // the video already shown plays on; the reload fails
    WatchToTheEnd();
    Run(Sdk::FailDelay + 0.1f);
    EXPECT_EQ(ads->ConsecutiveLoadFailures(), 1);
    // Back at the first delay, not at the one reached before the recovery. The tolerance covers
    // the part of the wait already spent when the two runs end.
    EXPECT_NEAR(ads->SecondsUntilRetry(), AdsManager::FIRST_RETRY_DELAY, 0.2f);
    // One line for each run of failures: recovery must make the same reason loggable again.
    EXPECT_EQ(Count("Ad ERROR"), 2);
}

TEST_F(AdsManagerTest, ANewFailureReasonIsLoggedOnce) {
    AdsManager* ads = Create(Mode::NoFill);
    Run(10);
    Sdk::SetMode(Mode::Error);
    Run(60);
    EXPECT_EQ(Count("Reason: no fill"), 1);
    EXPECT_EQ(Count("Reason: network error"), 1);
    // Six failures need waits of 1+2+4+8+16 = 31 s plus six answers, which fits in the 70 s run
    // here.
    EXPECT_GE(ads->ConsecutiveLoadFailures(), 6) << "the back-off runs on across reasons";
}

TEST_F(AdsManagerTest, NetworkTextReachesTheLogEscapedAndCutShort) {
    AdsManager* ads = Create();
    // Calls the handler directly, with a newline and an escape byte in the placement and 5000
    // characters of reason, so the result does not depend on what the simulated network can
    // produce.
    ads->OnError(nullptr, {"id\n\x1b[2J", std::string(5000, 'x')});
    ASSERT_EQ(Count("Ad ERROR"), 1);
    std::string line;
    for (const Line& l : lines)
        if (l.text.find("Ad ERROR") != std::string::npos) line = l.text;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    // Each control byte becomes four visible characters, so the newline is written as a backslash,
    // x, 0 and A, and the entry stays on one line.
    EXPECT_NE(line.find("id\\x0A\\x1B[2J"), std::string::npos);
    EXPECT_LT(line.size(), 400u);
}

TEST_F(AdsManagerTest, ASecondCopyDestroysItselfAndTheFirstStaysTheOnlyListener) {
    AdsManager* first = Create();
    engine::Ref<AdsManager> second;
    {
        // The scope holds back the second service's waking until the reference is stored. It then
        // destroys itself as the scope closes, and the reference reads as empty.
        engine::World::BuildScope scope;
        second = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsManager::Instance.Get(), first);
    EXPECT_EQ(Count("AdsManager duplicate destroyed"), 1);
    EXPECT_EQ(Count("AdsManager Instance created"), 1);

    ASSERT_TRUE(RunUntilLoaded(2));
    int runs = 0;
    first->ShowAdForReward([&] { ++runs; });
    WatchToTheEnd();
    EXPECT_EQ(runs, 1);
    // A copy that had stayed subscribed would log the close a second time, even if its empty
    // action slot hid the fault from the runs count.
    EXPECT_EQ(Count("Rewarded Ad Closed"), 1);
}

}  // namespace
}  // namespace game
