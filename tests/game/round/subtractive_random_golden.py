#!/usr/bin/env python3
"""Golden values for SubtractiveRandomTest.cpp, from an independent reimplementation of Knuth's
subtractive generator with the classic .NET System.Random(seed) seeding.

Python integers do not wrap, so every 32-bit signed operation goes through i32(). Run it and paste
the printed tables into the test when the expected values must be regenerated.
"""

MBIG = 2147483647
MSEED = 161803398
INT_MIN = -(2**31)


def i32(x):
    x &= 0xFFFFFFFF
    return x - 2**32 if x >= 2**31 else x


class Subtractive:
    def __init__(self, seed):
        sub = MBIG if seed == INT_MIN else abs(seed)
        self.s = [0] * 56
        mj = i32(MSEED - sub)
        self.s[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            self.s[ii] = mk
            mk = i32(mj - mk)
            if mk < 0:
                mk = i32(mk + MBIG)
            mj = self.s[ii]
        for _ in range(4):
            for i in range(1, 56):
                v = i32(self.s[i] - self.s[1 + (i + 30) % 55])
                if v < 0:
                    v = i32(v + MBIG)
                self.s[i] = v
        self.inext, self.inextp = 0, 21

    def raw(self):
        self.inext = 1 if self.inext + 1 >= 56 else self.inext + 1
        self.inextp = 1 if self.inextp + 1 >= 56 else self.inextp + 1
        r = i32(self.s[self.inext] - self.s[self.inextp])
        if r == MBIG:
            r -= 1
        if r < 0:
            r = i32(r + MBIG)
        self.s[self.inext] = r
        return r

    def sample(self):
        return self.raw() * (1.0 / MBIG)

    def next(self, lo, hi):
        return lo + int(self.sample() * (hi - lo))


def shuffle(items, seed):
    rng = Subtractive(seed)
    for i in range(len(items)):
        j = rng.next(i, len(items))
        items[i], items[j] = items[j], items[i]
    return items


if __name__ == "__main__":
    for seed in (0, 1, 42, 999998, INT_MIN, 2**31 - 1, -1):
        rng = Subtractive(seed)
        values = ", ".join(str(rng.next(0, 1000000)) for _ in range(10))
        print(f"{{{seed}, {{{values}}}}},")
    rng = Subtractive(7)
    print("raw(7):", ", ".join(str(rng.raw()) for _ in range(5)))
    print("shuffle(0..9, 12345):", shuffle(list(range(10)), 12345))
    print("shuffle(0..9, 0):", shuffle(list(range(10)), 0))
