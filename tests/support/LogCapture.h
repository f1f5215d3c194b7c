// Collects the warnings logged while it lives, then puts the previous log sink back.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        old = engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Warning) warnings.push_back(line);
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(old)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings;

private:
    engine::Log::Sink old;
};

}  // namespace testsupport
