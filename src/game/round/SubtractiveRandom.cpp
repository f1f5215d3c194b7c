/*
 * Seeding fills slots 1 to 55 of a table and stirs them four times; each draw then subtracts one
 * slot from another and stores the result back, so results depend on the seed and on how many
 * draws came before.
 */
#include "game/round/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>

namespace game {
namespace {
constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kMSeed = 161803398;

// The reference algorithm relies on 32-bit wrap-around; unsigned arithmetic gives it without UB.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The absolute value of the smallest int does not fit in an int, so the largest stands in for
    // it.
    const int32_t sub = seed == std::numeric_limits<int32_t>::min() ? kMBig : std::abs(seed);
    int32_t mj = kMSeed - sub;
    seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8, 29 and so on fill slots 1 to 54 once
        // each.
        const int ii = (21 * i) % 55;
        seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk += kMBig;
        mj = seedArray[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            // The partner lies 31 slots ahead, wrapping within 1 to 55: slot 1 pairs with 32, slot
            // 25 with 1.
            seedArray[i] = WrapSub(seedArray[i], seedArray[1 + (i + 30) % 55]);
            if (seedArray[i] < 0) seedArray[i] += kMBig;
        }
    }
    inext = 0;
    inextp = 21;
}

int32_t SubtractiveRandom::Next() {
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    int32_t r = WrapSub(seedArray[inext], seedArray[inextp]);
    if (r == kMBig) --r;
    if (r < 0) r += kMBig;
    seedArray[inext] = r;
    return r;
}

double SubtractiveRandom::Sample() {
    return Next() * (1.0 / kMBig);
}

int32_t SubtractiveRandom::Next(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    const int64_t range = static_cast<int64_t>(hi) - lo;
    return static_cast<int32_t>(lo + static_cast<int64_t>(Sample() * static_cast<double>(range)));
}

}  // namespace game
