// Reads gzip data (RFC 1952) with zlib, so an asset can ship compressed and still be read as
// text: Assets::ReadText inflates any file that starts with the gzip magic bytes.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Gzip {
public:
    // Larger output is refused: no shipped asset comes near it, a corrupt or hostile file might.
    static constexpr size_t MaxInflated = size_t{64} << 20;

    // True when `data` begins with the gzip magic bytes.
    static bool Is(std::string_view data);
    // The inflated bytes of one or more gzip members; nullopt when the data is damaged, cut
    // short or would inflate past MaxInflated, with the reason in `error`.
    static std::optional<std::string> Inflate(std::string_view data, std::string* error = nullptr);
};

}  // namespace engine
