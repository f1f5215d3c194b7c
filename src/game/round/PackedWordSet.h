// A read-only set of five-letter words kept as one 30-bit key each (six bits per letter) in a
// flat open-addressing table: a lookup touches one or two slots instead of hashing a string and
// walking a bucket list. Letters are numbered from the words themselves, so any unit no word
// holds refuses a probe at once.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/round/WordRules.h"

namespace game {

class PackedWordSet {
public:
    // Replaces the contents. Words of another length are left out. Returns false (and the set
    // stays unusable) when the words hold more than 63 distinct units or spread too widely to
    // number cheaply; the caller then keeps using its own set.
    bool Build(const std::unordered_set<std::u16string>& words);
    bool Usable() const { return usable; }
    size_t Size() const { return count; }

    bool Contains(std::u16string_view word) const {
        if (word.size() != kWordSize) return false;
        uint32_t key = 0;
        for (size_t i = 0; i < kWordSize; ++i) {
            const uint32_t offset = static_cast<uint32_t>(word[i]) - firstUnit;
            if (offset >= letterIndex.size()) return false;
            const uint32_t letter = letterIndex[offset];
            if (letter == 0) return false;
            key = (key << kBitsPerLetter) | letter;
        }
        for (uint32_t slot = Slot(key);; slot = (slot + 1) & mask) {
            const uint32_t held = slots[slot];
            if (held == key) return true;
            if (held == 0) return false;
        }
    }

private:
    static constexpr uint32_t kBitsPerLetter = 6;
    static constexpr size_t kMaxUnitSpan = 4096;

    uint32_t Slot(uint32_t key) const { return (key * 0x9E3779B1u) >> shift; }

    // unit - firstUnit -> letter number 1..63; 0 = no word holds that unit.
    std::vector<uint8_t> letterIndex;
    uint32_t firstUnit = 0;
    // 0 marks an empty slot; every key is non-zero since letters start at 1.
    std::vector<uint32_t> slots{0, 0};
    uint32_t mask = 1;
    uint32_t shift = 31;
    size_t count = 0;
    bool usable = false;
};

}  // namespace game
