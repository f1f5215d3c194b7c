#include "engine/prefs/StoreSync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/StoreHealth.h"

#include "support/LogCapture.h"

namespace {

using engine::StoreSync;

// A script of commits (c) and ended write-backs (f) against the write-backs it must have started:
// commits during a write-back fold into one follow-up, never more, and never lost.
TEST(StoreSync, CommitsDuringAWriteBackFoldIntoOneFollowUp) {
    struct Case {
        const char* events;
        long long started;
        bool inFlight, queued;
    };
    const Case cases[] = {
        {"", 0, false, false},       {"c", 1, true, false},
        {"cf", 1, false, false},     {"ccc", 1, true, true},
        {"cccf", 2, true, false},  // the follow-up starts as soon as the first ends
        {"cccff", 2, false, false},  {"cfcf", 2, false, false},
        {"ccfcf", 3, true, false},  // a commit during the follow-up queues another
        {"ccfcff", 3, false, false},
    };
    for (const auto& c : cases) {
        int starts = 0;
        StoreSync sync([&] { ++starts; });
        for (const char* e = c.events; *e; ++e) *e == 'c' ? sync.Request() : sync.Finished();
        EXPECT_EQ(sync.Started(), c.started) << c.events;
        EXPECT_EQ(starts, c.started) << c.events;
        EXPECT_EQ(sync.InFlight(), c.inFlight) << c.events;
        EXPECT_EQ(sync.Queued(), c.queued) << c.events;
    }
}

TEST(StoreSync, AnEndWithoutAStartIsLoggedAndChangesNothing) {
    testsupport::LogCapture catcher;
    int starts = 0;
    StoreSync sync([&] { ++starts; });
    sync.Finished();
    EXPECT_EQ(catcher.warnings.size(), 1u);
    sync.Request();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(sync.InFlight());
}

// The browser may report the end from inside the start call (a sync with nothing to write).
TEST(StoreSync, AWriteBackThatEndsAtOnceLeavesItIdle) {
    StoreSync* self = nullptr;
    int starts = 0;
    StoreSync sync([&] {
        ++starts;
        self->Finished();
    });
    self = &sync;
    sync.Request();
    sync.Request();
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(sync.InFlight());
    EXPECT_FALSE(sync.Queued());
}

// Commits (c) and write-backs that ended saved (s), failed (x), on a full quota (q) or skipped
// (k): a failed one ends (no save stays in flight for ever), the next commit writes again, and
// the player hears of it once, until a write-back succeeds.
TEST(StoreSync, AFailedWriteBackEndsIsToldOnceAndIsRetriedAtTheNextSave) {
    using engine::StoreHealth;
    using engine::StoreProblem;
    struct Case {
        const char* events;
        long long started;
        bool inFlight;
        std::vector<StoreProblem> told;
        int raised;  // times OnProblem ran
    };
    const Case cases[] = {
        {"cq", 1, false, {StoreProblem::StorageFull}, 1},
        {"cqc", 2, true, {StoreProblem::StorageFull}, 1},
        {"cqcqcq", 3, false, {StoreProblem::StorageFull}, 1},
        {"cqcs", 2, false, {}, 1},
        {"cqcscq", 3, false, {StoreProblem::StorageFull}, 2},  // full again after space was freed
        {"ccq", 1, false, {StoreProblem::StorageFull}, 1},     // the follow-up waits for the next save
        {"ccqc", 2, true, {StoreProblem::StorageFull}, 1},
        {"cxcx", 2, false, {}, 0},
        {"cxcxcx", 3, false, {StoreProblem::SavesFailing}, 1},
        {"cxcxcscx", 4, false, {}, 0},  // a success starts the count again
        {"cxcxcxcs", 4, false, {}, 1},
        {"cqcxcxcx", 4, false, {StoreProblem::StorageFull}, 1},  // already told: not twice
        {"ckck", 2, false, {}, 0},
    };
    for (const auto& c : cases) {
        StoreHealth::Reset();
        int raised = 0;
        engine::Subscription counting = StoreHealth::OnProblem.Subscribe([&](StoreProblem) { ++raised; });
        StoreSync sync([] {});
        for (const char* e = c.events; *e; ++e) {
            switch (*e) {
                case 'c':
                    sync.Request();
                    break;
                case 's':
                    sync.Finished(StoreSync::Result::Saved);
                    break;
                case 'x':
                    sync.Finished(StoreSync::Result::Failed);
                    break;
                case 'q':
                    sync.Finished(StoreSync::Result::StorageFull);
                    break;
                case 'k':
                    sync.Finished(StoreSync::Result::Skipped);
                    break;
            }
        }
        EXPECT_EQ(sync.Started(), c.started) << c.events;
        EXPECT_EQ(sync.InFlight(), c.inFlight) << c.events;
        EXPECT_EQ(StoreHealth::Current(), c.told) << c.events;
        EXPECT_EQ(raised, c.raised) << c.events;
    }
    StoreHealth::Reset();
}

// A tab that lost the store, or a page refused storage, writes nothing more; the write-back that
// was running still ends.
TEST(StoreSync, AStoppedSyncStartsNothing) {
    int starts = 0;
    StoreSync sync([&] { ++starts; });
    sync.Request();
    sync.Request();
    sync.Stop();
    EXPECT_TRUE(sync.InFlight());
    EXPECT_FALSE(sync.Queued());
    sync.Finished();
    sync.Request();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(sync.InFlight());
    EXPECT_TRUE(sync.Stopped());
}

}  // namespace
