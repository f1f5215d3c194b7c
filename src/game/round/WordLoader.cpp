/*
 * Start-up loads the valid words into a set with a packed copy for lookups, and the answers into a
 * list that is shuffled from a stored seed. Seed and index together fix the current answer, so
 * only those two numbers are stored, not the order. Reading the answer leaves the stored index
 * alone; advancing writes it. Stored numbers of the wrong kind are repaired on the way in.
 */
#include "game/round/WordLoader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "game/round/SubtractiveRandom.h"
#include "game/round/WordText.h"

namespace game {

namespace {
std::optional<int32_t> WholeNumber(double d) {
    // The tests come before the cast because converting a double outside the int range is
    // undefined. 42.0 gives 42, while 2.5 and 3000000000 give nothing.
    if (!std::isfinite(d) || std::floor(d) != d || d < INT32_MIN || d > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(d);
}

std::optional<int32_t> RecoverInt(const engine::Preferences::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return WholeNumber(*f);
    std::string text = std::get<std::string>(value);
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    // For " 42 " first is 1 and the last non-blank is 2, so two characters are kept.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, n);
    // The whole text must be consumed: "12x" stops early and is not taken as 12. It fails the
    // float parse below in the same way.
    if (ec == std::errc() && stop == end) return WholeNumber(static_cast<double>(n));
    // "123.0": the form a writer of floats leaves.
    char* parsed = nullptr;
    const double d = std::strtod(text.c_str(), &parsed);
    if (parsed == text.c_str() + text.size()) return WholeNumber(d);
    return std::nullopt;
}
}  // namespace

void WordLoader::Awake() {
    LoadWords(validWordFile, &validWordSet, nullptr);
    RebuildLookup();
    LoadWords(answerWordFile, nullptr, &answerWordPool);
    // Has to follow the loading of the answers: shuffling an empty pool would do nothing and leave
    // them in file order.
    InitAnswerWordSeed();
}

void WordLoader::LoadWords(const std::string& file, std::unordered_set<std::u16string>* hashSet,
                           std::vector<std::u16string>* list) {
    if (file.empty()) return;
    // A missing asset is already logged by Assets; the list then stays empty.
    const auto text = engine::Assets::ReadText(file);
    if (!text) return;
    LoadWordsFromText(*text, hashSet, list);
}

void WordLoader::LoadWordsFromText(std::string_view utf8, std::unordered_set<std::u16string>* hashSet,
                                   std::vector<std::u16string>* list) {
    const std::u16string wide = WordText::FromUtf8(utf8);
    // A line takes the word's length plus one break, so 600 units reserve room for about 101 more
    // words. This is only an estimate to limit regrowth.
    if (hashSet) hashSet->reserve(hashSet->size() + wide.size() / (kWordSize + 1) + 1);
    if (list) list->reserve(list->size() + wide.size() / (kWordSize + 1) + 1);
    const std::u16string_view all(wide);
    size_t start = 0;
    // A start equal to the size is still allowed: text ending in a line break gives one last empty
    // line, which the length test drops before the loop ends.
    while (start <= all.size()) {
        size_t end = all.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = all.size();
        const std::u16string_view line = all.substr(start, end - start);
        std::u16string word = WordText::ToLowerInvariant(WordText::TrimUnicode(line));
        if (word.size() == kWordSize) {
            // The set copies the word first, because the list then moves it away; in the reverse
            // order the set could receive an emptied string.
            if (hashSet) hashSet->insert(word);
            if (list) list->push_back(std::move(word));
        }
        if (end == all.size()) break;
        start = end + 1;
        // CR LF is stepped over as one break.
        if (all[end] == u'\r' && start < all.size() && all[start] == u'\n') ++start;
    }
}

void WordLoader::InitAnswerWordSeed() {
    auto& prefs = engine::Preferences::Global();
    int32_t seed = 0;
    if (prefs.HasKey(ANSWER_SEED_KEY)) {
        // An unreadable seed always read as 0, so 0 keeps the order such a player has seen.
        seed = ReadStoredInt(ANSWER_SEED_KEY, 0);
    } else {
        seed = engine::Random::Range(0, 999999);
        // Reaches the disk with the store's next save.
        prefs.SetInt(ANSWER_SEED_KEY, seed);
    }
    // Runs on every start, since the pool has just been read in file order again; the same seed
    // brings back the same order for the index to point into.
    ShuffleAnswerWords(seed);
    answerIndex = prefs.HasKey(ANSWER_INDEX_KEY) ? ReadStoredInt(ANSWER_INDEX_KEY, 0) : 0;
}

int32_t WordLoader::ReadStoredInt(const char* key, int32_t fallback) {
    auto& prefs = engine::Preferences::Global();
    const auto stored = prefs.GetValue(key);
    if (!stored) return fallback;
    // The normal case returns here, with no log line and no write.
    if (const int* i = std::get_if<int>(&*stored)) return *i;
    const char* kind = std::holds_alternative<float>(*stored) ? "a float" : "text";
    const auto recovered = RecoverInt(*stored);
    const int32_t value = recovered.value_or(fallback);
    if (recovered)
        engine::Log::Warning(std::string("WordLoader: stored ") + key + " was " + kind + "; kept its value " +
                             std::to_string(value) + " and stored it as an integer");
    else
        engine::Log::Warning(std::string("WordLoader: stored ") + key + " was " + kind +
                             " without a whole number; using " + std::to_string(value));
    // Repaired in memory now; the store's next save writes it.
    prefs.SetInt(key, value);
    return value;
}

bool WordLoader::AcceptsGuess(const std::u16string& word) {
    if (validWordSet.empty() && !reportedNoValidWords) {
        reportedNoValidWords = true;
        engine::Log::Error("WordLoader: the valid-word list is empty; every guess is refused");
    }
    return IsValidWord(word);
}

// The result depends on the pool's incoming order as well as the seed. Adding, removing or
// reordering answers in the asset changes which word a stored index means, and a second call would
// shuffle the shuffled list.
void WordLoader::ShuffleAnswerWords(int32_t seed) {
    SubtractiveRandom rng(seed);
    rng.Shuffle(answerWordPool);
}

void WordLoader::WrapIndex() {
    // A negative stored index would read outside the list: it restarts the order like one past the end.
    if (answerIndex < 0 || static_cast<size_t>(answerIndex) >= answerWordPool.size()) answerIndex = 0;
}

std::u16string WordLoader::GetCurrentAnswerWord() {
    // Tested before the wrap, which turns any index into 0 for an empty pool and would leave the
    // read below outside it.
    if (answerWordPool.empty()) {
        engine::Log::Error("WordLoader: the answer list is empty; there is no answer to give");
        return {};
    }
    WrapIndex();
    return answerWordPool[static_cast<size_t>(answerIndex)];
}

void WordLoader::AdvanceToNextWord() {
    // A corrupt stored index (negative, or the largest int) must not overflow; it reads as 0.
    if (answerIndex < 0 || answerIndex == INT32_MAX) answerIndex = 0;
    // The pool's size is not checked here. With three answers, advancing from 2 stores 3; the next
    // read wraps that to 0 in memory, and the advance after it stores 1.
    answerIndex += 1;
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt(ANSWER_INDEX_KEY, answerIndex);
    prefs.Save();
}

std::u16string WordLoader::GetNextAnswerWord() {
    // Fetched first, so the caller gets the answer the index pointed to before it moved.
    std::u16string word = GetCurrentAnswerWord();
    AdvanceToNextWord();
    return word;
}

}  // namespace game
