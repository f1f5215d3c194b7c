// The game's two word lists: the words a guess may be, and the answers, shuffled once per
// installation with a stored seed and walked one answer per finished round.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/round/PackedWordSet.h"
#include "game/round/WordRules.h"

namespace game {

class WordLoader : public engine::Behaviour {
public:
    static constexpr const char* ANSWER_INDEX_KEY = "ANSWER_WORD_INDEX";
    static constexpr const char* ANSWER_SEED_KEY = "ANSWER_WORD_SEED";

    // Text assets such as "words/valid.txt", set by the scene; empty = not set.
    std::string validWordFile;
    std::string answerWordFile;

    std::unordered_set<std::u16string> validWordSet;
    std::vector<std::u16string> answerWordPool;  // shuffled after start-up; duplicates stay
    int32_t answerIndex = 0;

    // Exact comparison; callers pass lower-case letters. Runs after every typed letter, so it
    // reads the packed copy of validWordSet while that still matches the set's size.
    bool IsValidWord(const std::u16string& word) const {
        if (packedValid.Usable() && packedValid.Size() == validWordSet.size())
            return packedValid.Contains(word);
        return validWordSet.count(word) != 0;
    }
    // Refreshes the packed copy after validWordSet was changed by hand (Awake does it on load).
    void RebuildLookup() { packedValid.Build(validWordSet); }
    // IsValidWord for a submitted guess: with no valid word loaded at all, every guess is
    // refused, which is logged as an error once.
    bool AcceptsGuess(const std::u16string& word);
    bool HasAnswers() const { return !answerWordPool.empty(); }
    // The current round's answer; an index past the end reads as 0 (in memory only). With no
    // answers at all: an empty word and a logged error.
    std::u16string GetCurrentAnswerWord();
    // answerIndex + 1, stored and saved at once (inside a Preferences::Batch, with the action).
    void AdvanceToNextWord();
    std::u16string GetNextAnswerWord();

    // Reads an asset one word per line into either target (both may be given, or none).
    static void LoadWords(const std::string& file, std::unordered_set<std::u16string>* hashSet,
                          std::vector<std::u16string>* list);
    // The same from text already read: lines end with LF, CR or CR LF; each is trimmed and
    // lower-cased, and kept only when exactly five UTF-16 units long.
    static void LoadWordsFromText(std::string_view utf8, std::unordered_set<std::u16string>* hashSet,
                                  std::vector<std::u16string>* list);
    void InitAnswerWordSeed();
    void ShuffleAnswerWords(int32_t seed);

protected:
    void Awake() override;

private:
    void WrapIndex();
    // The integer under `key`. A value another writer kept as a float or as text is recovered
    // when it holds a whole number, otherwise `fallback` is used; either way it is logged and
    // stored back as an integer (with the next save).
    static int32_t ReadStoredInt(const char* key, int32_t fallback);

    bool reportedNoValidWords = false;
    PackedWordSet packedValid;
};

}  // namespace game
