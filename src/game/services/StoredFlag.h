// A setting stored as 0 or 1. Anything else (another number, text, a float) is said once and
// replaced by the setting's default, which reaches the file with the next save.
#pragma once

namespace game {

class StoredFlag {
public:
    static bool Read(const char* key, bool fallback);
};

}  // namespace game
