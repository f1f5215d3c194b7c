/*
 * Converts the stored daily round to and from JSON and trims its guesses to what the board can
 * hold. FromJson checks types and the day's range, but not the length or number of guesses;
 * DropNonGuesses is the separate step for those.
 */
#include "game/daily/DailyWordSession.h"

#include <cstdint>
#include <utility>

#include "game/round/WordRules.h"
#include "game/round/WordText.h"

namespace game {

nlohmann::json DailyWordSession::ToJson() const {
    nlohmann::json words = nlohmann::json::array();
    for (const auto& w : guesses) words.push_back(WordText::ToUtf8(w));
    nlohmann::json j;
    j["day"] = day;
    j["guesses"] = words;
    j["finished"] = finished;
    j["won"] = won;
    return j;
}

bool DailyWordSession::FromJson(const nlohmann::json& json, DailyWordSession& out) {
    if (!json.is_object()) return false;
    const auto day = json.find("day");
    // The range is tested in 64 bits before the cast, so a day too large for int is refused, not
    // cut short.
    if (day == json.end() || !day->is_number_integer() || day->get<int64_t>() < 1 ||
        day->get<int64_t>() > INT32_MAX)
        return false;
    // Read into a separate object so that a failure cannot leave out half filled; a missing or
    // mistyped flag stays false.
    DailyWordSession read;
    read.day = static_cast<int>(day->get<int64_t>());
    if (const auto it = json.find("guesses"); it != json.end() && it->is_array())
        for (const auto& w : *it)
            if (w.is_string()) read.guesses.push_back(WordText::FromUtf8(w.get<std::string>()));
    if (const auto it = json.find("finished"); it != json.end() && it->is_boolean())
        read.finished = it->get<bool>();
    if (const auto it = json.find("won"); it != json.end() && it->is_boolean()) read.won = it->get<bool>();
    out = std::move(read);
    return true;
}

bool DailyWordSession::DropNonGuesses() {
    std::vector<std::u16string> kept;
    // The limit counts kept words only, so a word of the wrong length uses up no row.
    for (auto& w : guesses)
        if (w.size() == kWordSize && kept.size() < static_cast<size_t>(kMaxGuesses))
            kept.push_back(std::move(w));
    const bool dropped = kept.size() != guesses.size();
    guesses = std::move(kept);
    return dropped;
}

}  // namespace game
