#include "engine/net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

using engine::CurlLibrary;

namespace {

// A machine without libcurl, or with something else under its name, gives a reason and no half-set
// table of functions that a request could call.
TEST(CurlLibrary, BrokenLibrariesGiveAReason) {
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"libno-such-curl.so.9", "cannot open libno-such-curl.so.9"},
        {"libz.so.1", "libz.so.1 lacks curl_global_init"},
    };
    for (const Case& c : cases) {
        CurlLibrary library;
        const std::string problem = library.Load(c.name);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

TEST(CurlLibrary, TheRealLibraryLoadsWithEveryFunction) {
    ASSERT_TRUE(CurlLibrary::Wait());
    const CurlLibrary* curl = CurlLibrary::Get();
    ASSERT_NE(curl, nullptr);
    EXPECT_EQ(CurlLibrary::Poll(), CurlLibrary::State::Ready);
    EXPECT_NE(curl->multiCleanup, nullptr);
    EXPECT_STREQ(curl->easyStrerror(CURLE_OK), "No error");
}

}  // namespace
