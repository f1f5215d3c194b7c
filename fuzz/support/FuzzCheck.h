// Shared by the fuzz targets: an invariant that breaks aborts with its reason (libFuzzer keeps
// the input that broke it), and every log line a parser writes is checked on the way.
#pragma once
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] void Fail(const char* condition, const char* file, int line, const std::string& detail);

// Bytes that are one whole valid UTF-8 text.
bool IsValidUtf8(std::string_view text);

// The input as text; libFuzzer's buffer is not NUL-terminated.
inline std::string_view Text(const unsigned char* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

#define FUZZ_CHECK(condition) FUZZ_CHECK_SAYS(condition, std::string())
#define FUZZ_CHECK_SAYS(condition, detail) \
    ((condition) ? (void)0 : ::fuzz::Fail(#condition, __FILE__, __LINE__, (detail)))
