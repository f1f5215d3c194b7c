// Reading records from outside JSON: a number the asked type cannot hold counts as absent, and
// the whole text must be one document.
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Json;
using namespace std::string_literals;

namespace {

// One number and what each type should make of it. A value field counts only when the flag before
// it is true; otherwise its 0 is a filler.
struct NumberCase {
    const char* text;  // the value of "n"
    bool asInt;
    int intValue;
    bool asInt64;
    int64_t int64Value;
    bool asFloat;
    bool asDouble;
};

TEST(Json, NumbersOutsideTheAskedTypeCountAsAbsent) {
    // The rows sit on both sides of each limit: 2147483647 fits an int and 2147483648 does not,
    // and 3.5e38 is past the largest float, about 3.4e38, but fits a double. A fraction such as
    // 1.5 is refused as an integer and not cut to 1.
    const NumberCase cases[] = {
        {"-100", true, -100, true, -100, true, true},
        {"2147483647", true, 2147483647, true, 2147483647, true, true},
        {"2147483648", false, 0, true, 2147483648LL, true, true},
        {"-2147483649", false, 0, true, -2147483649LL, true, true},
        {"9223372036854775807", false, 0, true, INT64_MAX, true, true},
        {"-9223372036854775808", false, 0, true, INT64_MIN, true, true},
        // From 2^63 up the parser holds integers unsigned; read as signed they would wrap.
        {"9223372036854775808", false, 0, false, 0, true, true},
        {"18446744073709551516", false, 0, false, 0, true, true},
        // Past 2^64 they become floating point, which is no integer.
        {"18446744073709551616", false, 0, false, 0, true, true},
        {"1.5", false, 0, false, 0, true, true},
        {"3.5e38", false, 0, false, 0, false, true},
        {"-3.5e38", false, 0, false, 0, false, true},
        {"1e308", false, 0, false, 0, false, true},
        {"\"5\"", false, 0, false, 0, false, false},
        {"true", false, 0, false, 0, false, false},
        {"null", false, 0, false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Json::Parse("{\"n\":"s + c.text + "}");
        ASSERT_TRUE(parsed.ok) << parsed.error;
        // No row holds 42, so finding it afterwards shows that a refused read left the caller's
        // variable, and with it the caller's default, untouched.
        int i = 42;
        EXPECT_EQ(Json::Get(parsed.value, "n", i), c.asInt);
        EXPECT_EQ(i, c.asInt ? c.intValue : 42);
        int64_t l = 42;
        EXPECT_EQ(Json::Get(parsed.value, "n", l), c.asInt64);
        EXPECT_EQ(l, c.asInt64 ? c.int64Value : 42);
        float f = 42.f;
        EXPECT_EQ(Json::Get(parsed.value, "n", f), c.asFloat);
        // For the floating types only acceptance is checked, along with the kept default on
        // refusal; the converted value is not compared.
        if (!c.asFloat) {
            EXPECT_EQ(f, 42.f);
        }
        double d = 42.0;
        EXPECT_EQ(Json::Get(parsed.value, "n", d), c.asDouble);
        if (!c.asDouble) {
            EXPECT_EQ(d, 42.0);
        }
    }
}

TEST(Json, AnOutOfRangeElementLeavesTheWholeListAbsent) {
    // The last element is 2^64 less 100, which would turn into -100 if its bits were read as
    // signed, and so pass for a small valid int.
    auto parsed = Json::Parse(R"({"l":[1,2,18446744073709551516]})");
    ASSERT_TRUE(parsed.ok);
    // Starting with 7 shows up both a list filled as far as 1, 2 and one cleared before the
    // failure.
    std::vector<int> l{7};
    EXPECT_FALSE(Json::Get(parsed.value, "l", l));
    EXPECT_EQ(l, std::vector<int>{7});
}

// The text is a std::string and not a char pointer, so that it can hold NUL bytes and its full
// length.
struct TextCase {
    const char* name;
    std::string text;
    bool ok;
};

TEST(Json, TheWholeTextMustBeOneDocument) {
    // The s suffix on the rows with a NUL keeps the bytes after it. Without it the literal would
    // end at the NUL, and the first such row would be a valid document.
    const TextCase cases[] = {
        {"plain", R"({"version":9})", true},
        {"surrounding white space", " \n\t{\"version\":9}\r\n ", true},
        {"NUL then garbage", "{\"version\":9}\0garbage"s, false},
        {"NUL at the end", "{\"version\":9}\0"s, false},
        {"NUL first", "\0{\"version\":9}"s, false},
        {"NUL inside a string", "{\"v\":\"a\0b\"}"s, false},
        {"a second document", R"({"version":9}{"version":10})", false},
        {"trailing garbage", R"({"version":9} x)", false},
        {"cut short", R"({"version": 9, )", false},
        {"empty", "", false},
        {"a number too big for any type", R"({"version":1e400})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = Json::Parse(c.text);
        EXPECT_EQ(parsed.ok, c.ok) << parsed.error;
        // The error text is filled exactly when parsing fails, so callers may go by either.
        EXPECT_EQ(parsed.error.empty(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(parsed.value.is_null());
        }
    }
}

// Wraps the inner text in that many arrays: Nested(2) is [[]], which is complete JSON even with
// nothing inside.
std::string Nested(size_t levels, const std::string& inner = "") {
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

// A document nested without end must not reach the JSON library's recursive writer, copier and
// comparer: the first log line quoting it would overflow the stack.
TEST(Json, NestingDeeperThanTheLimitFails) {
    const size_t limit = Json::kMaxDepth;
    // The object around the arrays is a level too, so limit - 1 arrays reach the limit and limit
    // arrays pass it. The row of siblings has 400 arrays inside its list but is only 202 levels
    // deep. The row of brackets in a string ends with an escaped quote, which must not be taken
    // for the end of the string.
    const TextCase cases[] = {
        {"at the limit", "{\"a\":" + Nested(limit - 1) + "}", true},
        {"one past the limit", "{\"a\":" + Nested(limit) + "}", false},
        {"objects past the limit", std::string(limit + 1, '{'), false},
        {"a hundred thousand deep", "{\"a\":" + Nested(100000) + "}", false},
        {"brackets inside strings count for nothing", "{\"a\":\"" + std::string(5000, '[') + "\\\"\"}", true},
        {"siblings are not depth", "{\"a\":[" + Nested(200) + "," + Nested(200) + "]}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = Json::Parse(c.text);
        EXPECT_EQ(parsed.ok, c.ok) << parsed.error;
        if (!c.ok) {
            EXPECT_TRUE(parsed.value.is_null());
        }
    }
    // A bare array is no object, so the requirement is lifted here; the failure can then only come
    // from the depth, as the message confirms.
    const auto deep = Json::Parse(Nested(limit + 1), /*requireObject=*/false);
    EXPECT_NE(deep.error.find("nested deeper"), std::string::npos) << deep.error;
    // What parses writes and compares without trouble.
    const auto deepest = Json::Parse(Nested(limit), false);
    ASSERT_TRUE(deepest.ok);
    // Writing the deepest accepted document runs the recursive writer through every permitted
    // level.
    EXPECT_EQ(deepest.value.dump(), Nested(limit));
}

TEST(Json, ANonObjectFailsOnlyWhenAnObjectIsRequired) {
    // An object is required by default, so a caller expecting a bare list has to say so.
    EXPECT_FALSE(Json::Parse("[9]").ok);
    auto any = Json::Parse("[9]", /*requireObject=*/false);
    ASSERT_TRUE(any.ok);
    EXPECT_TRUE(any.value.is_array());
}

}  // namespace
