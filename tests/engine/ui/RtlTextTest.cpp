// Persian digits of right-to-left labels.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RtlText.h"

namespace engine {
namespace {

TEST(RtlTextTest, ConvertsAsciiDigitsAndThePercentSignAfterThem) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"0123456789", "۰۱۲۳۴۵۶۷۸۹"},
        {"سال 1402", "سال ۱۴۰۲"},
        {"x9y", "x۹y"},
        {"", ""},
        {"۱۲۳ ok", "۱۲۳ ok"},
        // The statistics' percentages; a sign that follows no converted digit stays.
        {"75%", "۷۵٪"},
        {"0%", "۰٪"},
        {"% 5", "% ۵"},
        {"5 %", "۵ %"},
        {"۵%", "۵%"},
        {"\xff"
         "1",
         "\xff"
         "۱"},
    };
    for (const auto& c : cases) EXPECT_EQ(RtlText::ToPersianDigits(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
