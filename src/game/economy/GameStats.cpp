#include "game/economy/GameStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// The scalar fields before the distribution, in the order they are written.
struct Field {
    const char* key;
    int32_t GameStats::*member;
};
constexpr Field kLeadingFields[] = {
    {"played", &GameStats::played},
    {"win", &GameStats::win},
    {"currentScore", &GameStats::currentScore},
    {"highScore", &GameStats::highScore},
    {"currentStreak", &GameStats::currentStreak},
    {"maxStreak", &GameStats::maxStreak},
};
constexpr const char* kDistributionKey = "guessDistribution";
constexpr const char* kLastPlayedDayKey = "lastPlayedDay";

std::string Dump(const nlohmann::json& v) {
    return engine::Log::Escape(v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 64);
}

constexpr long double kTwoTo63 = 9223372036854775808.0L;

int32_t Saturate(long double x) {
    if (x >= static_cast<long double>(kIntMax)) return kIntMax;
    if (x <= static_cast<long double>(kIntMin)) return kIntMin;
    return static_cast<int32_t>(x);
}

struct Reading {
    int32_t value = 0;
    const char* problem = nullptr;  // null when the value is sound
};

// A whole number; counts cannot be negative. Past the int range (but within 64 bits) it
// saturates, so a huge count stays huge instead of dropping to 0.
Reading ReadWhole(const nlohmann::json& v, bool isCount) {
    Reading r;
    long double x = 0;
    if (v.is_number_unsigned()) {
        x = static_cast<long double>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        x = static_cast<long double>(v.get<int64_t>());
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d) {
            r.problem = "not a whole number";
            return r;
        }
        x = d;
    } else {
        r.problem = "not a number";
        return r;
    }
    // As in every other record: what no signed 64-bit integer holds is not a count at all.
    if (x >= kTwoTo63 || x < -kTwoTo63) {
        r.problem = "past 2^63 (counted as absent)";
        return r;
    }
    if (isCount && x < 0) {
        r.problem = "negative";
        return r;
    }
    r.value = Saturate(x);
    if (x > kIntMax || x < kIntMin) r.problem = "out of the int range";
    return r;
}

void WarnField(const std::string& field, const nlohmann::json& v, const char* problem, int32_t used) {
    engine::Log::Warning("GameStats: stored " + field + " is " + problem + " (" + Dump(v) + "); using " +
                         std::to_string(used));
}

// True when the stored value was there and sound.
bool ReadScalar(const nlohmann::json& obj, const char* key, bool isCount, int32_t& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return false;  // an older record: the initial value stands
    const Reading r = ReadWhole(*it, isCount);
    out = r.value;
    if (r.problem) WarnField(std::string("'") + key + "'", *it, r.problem, r.value);
    return !r.problem;
}

void ReadDistribution(const nlohmann::json& obj, std::array<int32_t, GameStats::kGuessSlots>& out) {
    const auto it = obj.find(kDistributionKey);
    if (it == obj.end()) return;
    if (!it->is_array()) {
        WarnField(std::string("'") + kDistributionKey + "'", *it, "not an array", 0);
        return;
    }
    const size_t n = it->size();
    for (size_t i = 0; i < out.size() && i < n; ++i) {
        const Reading r = ReadWhole((*it)[i], true);
        out[i] = r.value;
        if (r.problem)
            WarnField(std::string("'") + kDistributionKey + "[" + std::to_string(i) + "]'", (*it)[i],
                      r.problem, r.value);
    }
    if (n != out.size())
        engine::Log::Warning(
            "GameStats: stored '" + std::string(kDistributionKey) + "' has " + std::to_string(n) +
            " entries instead of " + std::to_string(out.size()) +
            (n < out.size() ? "; the missing ones count 0" : "; the extra ones are dropped"));
}

// --- Salvage from text that does not parse (a record cut short, a stray byte) -----------------

void SkipSpace(std::string_view s, size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
}

// An integer that is followed by a delimiter: digits running into the end of the text may be
// the front of a longer number, so they are not trusted.
bool ScanInt(std::string_view s, size_t& i, bool isCount, int32_t& out) {
    size_t j = i;
    bool negative = false;
    if (j < s.size() && s[j] == '-') {
        negative = true;
        ++j;
    }
    const size_t digitsAt = j;
    long double x = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') x = x * 10 + (s[j++] - '0');
    if (j == digitsAt || j >= s.size()) return false;
    const char next = s[j];
    if (next != ',' && next != '}' && next != ']' && next != ' ' && next != '\n' && next != '\r' &&
        next != '\t')
        return false;
    if (negative) x = -x;
    if (isCount && x < 0) return false;
    if (x >= kTwoTo63 || x < -kTwoTo63) return false;
    out = Saturate(x);
    i = j;
    return true;
}

// Position just after `"key"` and its colon, or npos.
size_t FindValue(std::string_view s, const char* key) {
    const std::string quoted = std::string("\"") + key + "\"";
    const size_t at = s.find(quoted);
    if (at == std::string_view::npos) return at;
    size_t i = at + quoted.size();
    SkipSpace(s, i);
    if (i >= s.size() || s[i] != ':') return std::string_view::npos;
    ++i;
    SkipSpace(s, i);
    return i;
}

GameStats Salvage(std::string_view text, int& recovered, bool& winRead) {
    GameStats stats;
    recovered = 0;
    winRead = false;
    auto scalar = [&](const char* key, bool isCount, int32_t& out) {
        size_t i = FindValue(text, key);
        int32_t v = 0;
        if (i != std::string_view::npos && ScanInt(text, i, isCount, v)) {
            out = v;
            ++recovered;
            return true;
        }
        return false;
    };
    for (const Field& f : kLeadingFields) {
        const bool read = scalar(f.key, true, stats.*f.member);
        if (f.member == &GameStats::win) winRead = read;
    }
    size_t i = FindValue(text, kDistributionKey);
    if (i != std::string_view::npos && i < text.size() && text[i] == '[') {
        ++i;
        // Entries up to the first one that does not read; the rest keep 0.
        for (size_t slot = 0; slot < stats.guessDistribution.size(); ++slot) {
            SkipSpace(text, i);
            int32_t v = 0;
            if (!ScanInt(text, i, true, v)) break;
            stats.guessDistribution[slot] = v;
            if (slot == 0) ++recovered;
            SkipSpace(text, i);
            if (i < text.size() && text[i] == ',') ++i;
        }
    }
    scalar(kLastPlayedDayKey, false, stats.lastPlayedDay);
    return stats;
}

// --- Repair: a record whose fields disagree ---------------------------------------------------

// Each count proves a floor for others: a streak is made of won rounds, every round won is a
// round played, the best score is at least the current one; a win count that could not be read
// is the sum of the guess counts. Fields are raised to what the rest prove, so the popup never
// shows more wins than rounds, and no count the record holds is lowered.
void Repair(GameStats& s, bool winRead) {
    std::string changes;
    auto raise = [&changes](const char* name, int32_t& field, int32_t floor) {
        if (field >= floor) return;
        if (!changes.empty()) changes += ", ";
        changes += std::string(name) + " " + std::to_string(field) + " -> " + std::to_string(floor);
        field = floor;
    };
    int64_t won = 0;
    for (int32_t n : s.guessDistribution) won += n;
    const int32_t guessed = won > kIntMax ? kIntMax : static_cast<int32_t>(won);
    raise("currentStreak", s.currentStreak, 0);
    raise("maxStreak", s.maxStreak, s.currentStreak);
    raise("win", s.win, winRead ? s.maxStreak : std::max(guessed, s.maxStreak));
    raise("played", s.played, s.win);
    raise("highScore", s.highScore, s.currentScore);
    if (!changes.empty())
        engine::Log::Warning("GameStats: stored record does not add up; repaired " + changes);
}

}  // namespace

std::string GameStats::ToJson() const {
    // Written by hand: the key order is part of the stored form, and the JSON library sorts keys.
    std::string out = "{";
    for (const Field& f : kLeadingFields) {
        out += '"';
        out += f.key;
        out += "\":" + std::to_string(this->*f.member) + ",";
    }
    out += '"';
    out += kDistributionKey;
    out += "\":[";
    for (size_t i = 0; i < guessDistribution.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(guessDistribution[i]);
    }
    out += "],\"";
    out += kLastPlayedDayKey;
    out += "\":" + std::to_string(lastPlayedDay) + "}";
    return out;
}

GameStats GameStats::FromJson(std::string_view text) {
    const auto parsed = engine::Json::Parse(text);
    if (!parsed.ok) {
        int recovered = 0;
        bool winRead = false;
        GameStats stats = Salvage(text, recovered, winRead);
        engine::Log::Warning("GameStats: stored text is not a JSON record (" +
                             engine::Log::Escape(parsed.error, 64) + "): '" + engine::Log::Escape(text, 64) +
                             "'; " + std::to_string(recovered) + " of 8 fields recovered" +
                             (recovered < 8 ? ", the rest start from 0" : ""));
        Repair(stats, winRead);
        return stats;
    }
    GameStats stats;
    bool winRead = false;
    for (const Field& f : kLeadingFields) {
        const bool read = ReadScalar(parsed.value, f.key, true, stats.*f.member);
        if (f.member == &GameStats::win) winRead = read;
    }
    ReadDistribution(parsed.value, stats.guessDistribution);
    ReadScalar(parsed.value, kLastPlayedDayKey, false, stats.lastPlayedDay);
    Repair(stats, winRead);
    return stats;
}

int GameStats::WinPercent(int32_t win, int32_t played) {
    if (played == 0) return 0;
    // Kept in float on purpose: the shown number must match 32-bit arithmetic, where for example
    // 59 of 200 lands just under 29.5.
    const float ratio = static_cast<float>(win) / static_cast<float>(played);
    const float percent = ratio * 100.0f;
    // Halves to the even neighbour without relying on the floating-point rounding mode.
    const double x = percent;
    double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole >= static_cast<double>(kIntMax)) return kIntMax;
    if (whole <= static_cast<double>(kIntMin)) return kIntMin;
    return static_cast<int>(whole);
}

}  // namespace game
