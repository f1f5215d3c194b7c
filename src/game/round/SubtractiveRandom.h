// Knuth's subtractive generator with the seeding of the classic .NET System.Random(seed), so the
// answer order stored as a seed is reproduced bit for bit on every start and every platform.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    // A raw draw in [0, 2147483647).
    int32_t Next();
    // A double in [0, 1).
    double Sample();
    // An integer in [lo, hi); lo when hi <= lo.
    int32_t Next(int32_t lo, int32_t hi);

    // Forward Fisher-Yates: for each i, swap with a position drawn from [i, size).
    template <class T>
    void Shuffle(std::vector<T>& items) {
        const auto count = static_cast<int32_t>(items.size());
        for (int32_t i = 0; i < count; ++i) {
            const int32_t j = Next(i, count);
            std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
        }
    }

private:
    std::array<int32_t, 56> seedArray{};  // element 0 is never read
    int inext = 0;
    int inextp = 21;
};

}  // namespace game
