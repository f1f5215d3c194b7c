/*
 * Build scans the words for their unit range, numbers the distinct units from 1, packs each
 * five-letter word into a key and places it by multiplicative hashing with linear probing.
 */
#include "game/round/PackedWordSet.h"

#include <algorithm>

namespace game {

bool PackedWordSet::Build(const std::unordered_set<std::u16string>& words) {
    *this = PackedWordSet();
    uint32_t low = 0xFFFF;
    uint32_t high = 0;
    for (const auto& w : words) {
        if (w.size() != kWordSize) continue;
        for (char16_t unit : w) {
            low = std::min<uint32_t>(low, unit);
            high = std::max<uint32_t>(high, unit);
        }
    }
    if (low > high) {
        // No word at all: an empty letter table refuses every probe.
        usable = true;
        return true;
    }
    if (high - low + 1 > kMaxUnitSpan) return false;
    std::vector<uint8_t> index(high - low + 1, 0);
    uint32_t letters = 0;
    for (const auto& w : words) {
        if (w.size() != kWordSize) continue;
        for (char16_t unit : w) {
            uint8_t& letter = index[unit - low];
            if (letter != 0) continue;
            // Number 63 is the last that fits six bits; a 64th distinct unit fails the build.
            if (++letters >= (1u << kBitsPerLetter)) return false;
            letter = static_cast<uint8_t>(letters);
        }
    }
    // At most half full, so a miss ends after a slot or two.
    uint32_t bits = 1;
    while ((size_t{1} << bits) < words.size() * 2) ++bits;
    std::vector<uint32_t> table(size_t{1} << bits, 0);
    const uint32_t tableMask = static_cast<uint32_t>(table.size() - 1);
    // For 1000 words, bits is 11, the table has 2048 slots, and a shift of 21 keeps the hash's top
    // 11 bits. Contains must use the same shift and multiplier to find the keys.
    const uint32_t tableShift = 32 - bits;
    size_t stored = 0;
    for (const auto& w : words) {
        if (w.size() != kWordSize) continue;
        uint32_t key = 0;
        for (char16_t unit : w) key = (key << kBitsPerLetter) | index[unit - low];
        uint32_t slot = (key * 0x9E3779B1u) >> tableShift;
        while (table[slot] != 0 && table[slot] != key) slot = (slot + 1) & tableMask;
        if (table[slot] == 0) ++stored;
        table[slot] = key;
    }
    // Assigned after all checks, so a false return leaves the cleared, unusable set.
    letterIndex = std::move(index);
    firstUnit = low;
    slots = std::move(table);
    mask = tableMask;
    shift = tableShift;
    count = stored;
    usable = true;
    return true;
}

}  // namespace game
