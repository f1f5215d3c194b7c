// The script language, read but not run (ScriptRunner::Parse and the number readers): a line
// either names a command of the table or is refused with a reason; numbers read only within
// their ranges, never nan or infinite.
#include <cmath>
#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/core/DateTime.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::istringstream in{std::string(fuzz::Text(data, size))};
    std::string line;
    while (std::getline(in, line)) {
        app::ScriptRunner::Line parsed;
        const std::string error = app::ScriptRunner::Parse(line, parsed);
        if (!error.empty()) {
            FUZZ_CHECK(!parsed.command);
            continue;
        }
        if (!parsed.command) continue;  // blank or a comment
        const std::string name = parsed.command->name;
        const std::string& arg = parsed.argument;
        if (parsed.command->argument == app::ScriptRunner::Argument::Required) FUZZ_CHECK(!arg.empty());
        if (parsed.command->argument == app::ScriptRunner::Argument::None) FUZZ_CHECK(arg.empty());
        if (name == "wait") {
            if (const auto s = app::ScriptRunner::WaitSeconds(arg))
                FUZZ_CHECK_SAYS(std::isfinite(*s) && *s >= 0 && *s <= 86400, arg);
        } else if (name == "frames") {
            if (const auto n = app::ScriptRunner::FrameCount(arg))
                FUZZ_CHECK_SAYS(*n >= 0 && *n <= 5184000, arg);
        } else if (name == "clock" && arg.rfind("set ", 0) == 0) {
            if (const auto t = engine::DateTime::ParseIso(arg.substr(4)))
                FUZZ_CHECK_SAYS(t->Ticks() >= 0 && t->Ticks() <= 3'155'378'975'999'999'999, arg);
        } else if (name == "clock") {
            if (const auto s = app::ScriptRunner::ClockMoveSeconds(arg))
                FUZZ_CHECK_SAYS(std::isfinite(*s) && std::fabs(*s) <= 36500.0 * 86400, arg);
        }
        // The same line read twice reads the same.
        app::ScriptRunner::Line twice;
        FUZZ_CHECK(app::ScriptRunner::Parse(line, twice).empty() && twice.command == parsed.command &&
                   twice.argument == arg);
    }
    return 0;
}
