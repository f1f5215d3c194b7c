// The countdown label: the text form, the direction marks, one rewrite per second and the loop
// told to sleep until then, and the end of the count.
#include "game/ui/CountdownLabel.h"

#include <cmath>

#include "UiPieceFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Redraw.h"
#include "engine/ui/RtlText.h"
#include "game/services/RtlTextHelper.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The clock is set to a fixed instant with no offset, so the time left in a test depends only on
// the frames it runs. A label gets its time left from a moment given to Until or from a function
// given to Track, and writes it in the form of Hms. The tests then follow the text, the wait until
// the next update and the finish callback.
class CountdownLabelTest : public UiPieceTest {
protected:
    void SetUp() override {
        UiPieceTest::SetUp();
        engine::Clock::SetUtcOffset(TimeSpan{});
        engine::Clock::Set(*DateTime::FromParts(2024, 3, 20, 10, 0, 0));
    }
    // The clock and its offset are shared by the whole program, so both are handed back before the
    // base fixture ends; otherwise later tests would run at the fixed time.
    void TearDown() override {
        engine::Clock::UseSystem();
        engine::Clock::SetUtcOffset(std::nullopt);
        UiPieceTest::TearDown();
    }
    // Adds the direction marks the label puts around its timer, so the expected texts can be
    // written as plain digits.
    static std::string Framed(const std::string& timer) { return RtlTextHelper::Ltr(timer); }
};

TEST_F(CountdownLabelTest, HmsShowsTheHoursOfTheDayMinutesAndSecondsTwoDigitsEach) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // 25509 seconds make 07:05:09. One tick less than a day must stay 23:59:59, as rounding up
    // would wrap it to 00:00:00, and time already past shows as zero.
    const Case cases[] = {
        {TimeSpan::FromHours(14), "14:00:00"},
        {TimeSpan::FromSeconds(7 * 3600 + 5 * 60 + 9), "07:05:09"},
        {TimeSpan::FromSeconds(59.999), "00:00:59"},  // whole seconds, rounded down
        {TimeSpan::FromHours(24) - TimeSpan{1}, "23:59:59"},
        {TimeSpan::FromHours(26), "02:00:00"},  // whole days left out
        {TimeSpan{}, "00:00:00"},
        {TimeSpan::FromSeconds(-5), "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountdownLabel::Hms(c.left), c.text) << c.left.ticks;
}

TEST_F(CountdownLabelTest, WritesTheTimerFramedAndWithThePrefixInOneLine) {
    CountdownLabel* plain = CountdownLabel::Build(canvas, "Timer", Theme::Body);
    plain->Until(engine::Clock::Now() + TimeSpan::FromHours(14));
    auto* rtl = static_cast<engine::RtlText*>(plain->label.Get());
    EXPECT_EQ(rtl->GetText(), Framed("14:00:00"));
    EXPECT_TRUE(rtl->GetPreserveNumbers());

    CountdownLabel* status = CountdownLabel::Build(canvas, "Status", Theme::Body);
    status->prefix = "زمان باقیمانده:";
    // 3723 = 3600 + 2 * 60 + 3. The prefix has no space at its end; the label adds one, outside
    // the marks.
    status->Track([] { return TimeSpan::FromSeconds(3723); });
    EXPECT_EQ(status->label->GetText(), "زمان باقیمانده: " + Framed("01:02:03"));
}

TEST_F(CountdownLabelTest, RewritesOncePerSecondAndSaysWhenTheNextIsDue) {
    CountdownLabel* timer = CountdownLabel::Build(canvas, "Timer", Theme::Body);
    // The odd quarter keeps the change of second away from the first frame: after one step about
    // 5.233 s are left, so 5 stays on show for another 0.233 s.
    timer->Until(engine::Clock::Now() + TimeSpan::FromSeconds(5.25));
    Built();
    engine::World::Step(1.f / 60);
    EXPECT_EQ(timer->label->GetText(), Framed("00:00:05"));
    EXPECT_NEAR(timer->UpdateDueIn(), 0.25f - 1.f / 60, 0.002f);
    EXPECT_NEAR(engine::World::NextWorkIn(), timer->UpdateDueIn(), 0.002f)
        << "the idle page sleeps till then";

    int rewrites = 0, markedFrames = 0;
    std::string last = timer->label->GetText();
    for (int frame = 0; frame < 180; ++frame) {  // three seconds
        // Cleared before each step, so that Due answers for that one frame alone.
        engine::Redraw::Clear();
        engine::World::Step(1.f / 60);
        markedFrames += engine::Redraw::Due();
        // Three seconds take the time left from about 5.233 to 2.233, so the text changes to 4, 3
        // and 2.
        if (timer->label->GetText() != last) ++rewrites, last = timer->label->GetText();
    }
    EXPECT_EQ(rewrites, 3);
    EXPECT_EQ(markedFrames, 3) << "nothing is drawn between seconds";
    EXPECT_EQ(timer->label->GetText(), Framed("00:00:02"));
}

TEST_F(CountdownLabelTest, AtZeroShowsTheDoneTextFinishesOnceAndStartsAgainWhenMoreIsLeft) {
    // Track's function reads this variable by reference, so the test can move the time left to any
    // value without running frames.
    TimeSpan left = TimeSpan::FromSeconds(1.5);
    int finished = 0;
    CountdownLabel* timer = CountdownLabel::Build(canvas, "Timer", Theme::Body);
    timer->doneText = "رایگان";
    timer->onFinished = [&] { ++finished; };
    timer->Track([&] { return left; });
    left = TimeSpan{};
    timer->Refresh();
    // The second refresh still finds nothing left, and must not raise the finish again.
    timer->Refresh();
    EXPECT_EQ(timer->label->GetText(), "رایگان");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timer->UpdateDueIn(), engine::Behaviour::NoFramesNeeded) << "nothing to count: the page sleeps";

    // The clock moved back: more is left again, and the count shows it.
    left = TimeSpan::FromHours(3);
    timer->Refresh();
    EXPECT_EQ(timer->label->GetText(), Framed("03:00:00"));
    // The count had started again at three hours, so running out, even past zero, is a new finish.
    left = TimeSpan::FromSeconds(-1);
    timer->Refresh();
    EXPECT_EQ(finished, 2);

    // Stopping differs from finishing: the label is emptied, and the done text does not stay.
    timer->Stop();
    EXPECT_EQ(timer->label->GetText(), "");
    EXPECT_EQ(timer->UpdateDueIn(), engine::Behaviour::NoFramesNeeded);
}

}  // namespace
}  // namespace game
