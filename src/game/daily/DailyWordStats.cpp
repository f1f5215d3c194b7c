/*
 * Counts daily results, mends figures that contradict each other and converts them to and from
 * JSON. Record counts an ended day, guarded by the highest day played. FromJson judges each member
 * alone, while MakeConsistent, a separate call, weighs them against each other.
 */
#include "game/daily/DailyWordStats.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace game {

namespace {

// A whole number that is not negative, or nothing.
bool ReadCount(const nlohmann::json& json, const char* key, int& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return false;
    const auto value = it->get<int64_t>();
    if (value < 0 || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// A stored count may already be at the top of its range.
int Plus1(int n) {
    return n < INT32_MAX ? n + 1 : n;
}

}  // namespace

void DailyWordStats::Record(int day, bool wonDay, int guesses) {
    if (day <= lastPlayed) return;
    played = Plus1(played);
    lastPlayed = day;
    if (!wonDay) {
        currentStreak = 0;
        return;
    }
    won = Plus1(won);
    // After a win on day 7, a win on day 8 extends the streak and one on day 9 starts again at 1.
    // The test for lastWon above 0 keeps a win on day 1 from following the 0 that means no win
    // yet.
    currentStreak = lastWon == day - 1 && lastWon > 0 ? Plus1(currentStreak) : 1;
    lastWon = day;
    bestStreak = std::max(bestStreak, currentStreak);
    // A count outside the range still counts as a win but enters no bar.
    if (guesses >= 1 && guesses <= static_cast<int>(distribution.size())) {
        int& slot = distribution[static_cast<size_t>(guesses - 1)];
        slot = Plus1(slot);
    }
}

bool DailyWordStats::MakeConsistent() {
    const DailyWordStats before = *this;
    // Summed in 64 bits, as six large counts could overflow an int.
    int64_t inChart = 0;
    for (const int n : distribution) inChart += n;
    // The order matters: won is settled first, then played and the streaks are bounded by it. With
    // won 3, played 2 and 5 wins in the distribution, won and played both become 5, and a current
    // streak of 8 drops to 5.
    won = static_cast<int>(std::max<int64_t>(won, std::min<int64_t>(inChart, INT32_MAX)));
    played = std::max(played, won);
    currentStreak = std::min(currentStreak, won);
    bestStreak = std::min(std::max(bestStreak, currentStreak), won);
    lastPlayed = std::max(lastPlayed, lastWon);
    return ToJson() != before.ToJson();
}

int DailyWordStats::CurrentStreakOn(int today) const {
    // A last win later than today passes too, so setting the clock back does not hide the streak.
    return lastWon > 0 && lastWon >= today - 1 ? currentStreak : 0;
}

int DailyWordStats::WinPercent() const {
    // Widened because won * 100 can overflow an int; the division rounds down, so 2 of 3 gives 66.
    return played > 0 ? static_cast<int>(static_cast<int64_t>(won) * 100 / played) : 0;
}

nlohmann::json DailyWordStats::ToJson() const {
    nlohmann::json j;
    j["played"] = played;
    j["won"] = won;
    j["currentStreak"] = currentStreak;
    j["bestStreak"] = bestStreak;
    j["lastPlayed"] = lastPlayed;
    j["lastWon"] = lastWon;
    j["distribution"] = distribution;
    return j;
}

bool DailyWordStats::FromJson(const nlohmann::json& json, DailyWordStats& out, bool& repaired) {
    repaired = false;
    if (!json.is_object()) return false;
    DailyWordStats read;
    const std::pair<const char*, int*> counts[] = {{"played", &read.played},
                                                   {"won", &read.won},
                                                   {"currentStreak", &read.currentStreak},
                                                   {"bestStreak", &read.bestStreak},
                                                   {"lastPlayed", &read.lastPlayed},
                                                   {"lastWon", &read.lastWon}};
    // A failed read leaves that field at 0 and the loop goes on, so one bad member does not cost
    // the others.
    for (const auto& [key, field] : counts)
        if (!ReadCount(json, key, *field)) repaired = true;
    const auto it = json.find("distribution");
    // An array of another length is ignored whole; in one of the right length only the bad entries
    // stay 0.
    if (it != json.end() && it->is_array() && it->size() == read.distribution.size()) {
        for (size_t k = 0; k < read.distribution.size(); ++k) {
            const nlohmann::json& v = (*it)[k];
            if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= INT32_MAX)
                read.distribution[k] = static_cast<int>(v.get<int64_t>());
            else
                repaired = true;
        }
    } else {
        repaired = true;
    }
    out = read;
    return true;
}

}  // namespace game
