/*
 * Converts a saved session to JSON and back. FromJson takes the fields it can use and leaves
 * others at their defaults, which may leave a hint flag without its letter. DropHintsWithoutLetter
 * clears such flags, and RoundController calls it before using the hints.
 */
#include "game/round/SessionData.h"

#include "engine/core/Json.h"
#include "game/round/WordText.h"

namespace game {

nlohmann::ordered_json SessionData::ToJson() const {
    nlohmann::json words = nlohmann::json::array();
    for (const auto& w : submittedWords) words.push_back(WordText::ToUtf8(w));
    nlohmann::json hasHint = nlohmann::json::array();
    nlohmann::json letters = nlohmann::json::array();
    for (size_t i = 0; i < kWordSize; ++i) {
        hasHint.push_back(columnHasHint[i]);
        // Written as a number, so the letter A becomes 65 and an empty slot 0.
        letters.push_back(static_cast<int>(columnHintLetter[i]));
    }
    nlohmann::ordered_json out;
    out["submittedWords"] = words;
    out["columnHasHint"] = hasHint;
    out["columnHintLetter"] = letters;
    return out;
}

bool SessionData::FromJson(const nlohmann::json& json, SessionData& out) {
    // The only input that fails, and it leaves out untouched; an object resets out first, so
    // nothing from an earlier load survives.
    if (!json.is_object()) return false;
    out = SessionData{};
    if (auto it = json.find("submittedWords"); it != json.end() && it->is_array()) {
        for (const auto& w : *it)
            if (w.is_string()) out.submittedWords.push_back(WordText::FromUtf8(w.get<std::string>()));
    }
    engine::Json::Get(json, "columnHasHint", out.columnHasHint);
    // An array of another length is ignored as a whole, since its entries could not be matched to
    // columns.
    if (auto it = json.find("columnHintLetter");
        it != json.end() && it->is_array() && it->size() == kWordSize) {
        for (size_t i = 0; i < kWordSize; ++i) {
            const nlohmann::json& v = (*it)[i];
            int code = 0;
            // The range check comes before the narrowing cast: 65536 would otherwise wrap to 0,
            // and larger codes to unrelated letters.
            if (engine::Json::Read(v, code) && code >= 0 && code <= 0xFFFF) {
                out.columnHintLetter[i] = static_cast<char16_t>(code);
            } else if (v.is_string()) {
                // Another writer's form: the letter itself as a one-letter string.
                const std::u16string letter = WordText::FromUtf8(v.get<std::string>());
                // Exactly one UTF-16 unit is accepted; an empty or longer string leaves the slot
                // at 0.
                if (letter.size() == 1) out.columnHintLetter[i] = letter[0];
            }
        }
    }
    return true;
}

int SessionData::DropHintsWithoutLetter() {
    int dropped = 0;
    for (size_t i = 0; i < kWordSize; ++i) {
        if (columnHasHint[i] && columnHintLetter[i] == u'\0') {
            columnHasHint[i] = false;
            ++dropped;
        }
    }
    return dropped;
}

}  // namespace game
