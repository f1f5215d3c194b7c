#include "engine/prefs/StoreSync.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
