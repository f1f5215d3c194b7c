/*
 * Checks how word lists are parsed, how the answers are shuffled and stepped through, and how
 * guesses are looked up. A loader reads its files when the build scope closes, so file names are
 * set inside the scope. The seed and the index live in the global preferences, which a PrefsFile
 * replaces with a file of the test; loading again after Reopen() plays the part of the next start
 * of the game. The lookup tests compare IsValidWord() with an ordinary set built from the same
 * words.
 */
#include "game/round/WordLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/round/RoundTestSupport.h"
#include "game/round/SubtractiveRandom.h"
#include "game/round/WordText.h"

namespace game {
namespace {

using testing::FreshWorld;
using testing::LogCapture;
using testing::PrefsFile;
using testing::TempDir;

std::u16string U(const char* utf8) {
    return WordText::FromUtf8(utf8);
}

struct LineCase {
    const char* name;
    const char* text;
    std::vector<std::u16string> kept;
};

// Length is counted in UTF-16 units after trimming, and ZWNJ, U+200C, is one unit that trimming
// leaves alone. So four letters with a ZWNJ behind them make 4 + 1 = 5 and are kept, while five
// letters and a ZWNJ make 6 and are dropped.
TEST(WordLoaderTest, LoadsOnlyFiveUnitLinesTrimmedAndLowered) {
    const LineCase cases[] = {
        {"latin capitals with spaces", "  HELLO  \n", {u"hello"}},
        {"four, six, empty, spaces", "ABCD\nABCDEF\n\n     \nabcde", {u"abcde"}},
        {"CR, LF and CR LF all end lines",
         "aaaaa\rbbbbb\r\nccccc\ndddde",
         {u"aaaaa", u"bbbbb", u"ccccc", u"dddde"}},
        {"a trailing ZWNJ stays and counts", "کتاب\u200C", {U("کتاب\u200C")}},
        {"inner ZWNJ is a sixth unit", "می\u200Cروم", {}},
        {"ZWNJ past five letters", "کتابی\u200C\n", {}},
        {"no-break space, tab and ideographic space are trimmed",
         "\u00A0\tسلامت\u00A0\u3000\n",
         {U("سلامت")}},
        {"look-alike letters stay different", "كتابي\nکتابی", {U("كتابي"), U("کتابی")}},
        {"duplicates stay in the list", "abcde\nabcde", {u"abcde", u"abcde"}},
        {"empty text", "", {}},
    };
    for (const LineCase& c : cases) {
        std::vector<std::u16string> list;
        // The set pointer may be null when just the list is wanted.
        WordLoader::LoadWordsFromText(c.text, nullptr, &list);
        EXPECT_EQ(list, c.kept) << c.name;
    }
}

TEST(WordLoaderTest, SetCollapsesDuplicatesAndAnswersAreNotMergedIntoIt) {
    FreshWorld();
    TempDir dir;
    PrefsFile prefs(dir.path / "prefs.db");
    dir.Write("words/valid.txt", "abcde\nabcde\nfghij\n");
    dir.Write("words/answers.txt", "klmno\nklmno\n");
    // Has to be in place before the scope below closes; once the files are read it can go.
    engine::Assets::AddSearchRoot(dir.path);
    WordLoader* loader = nullptr;
    {
        engine::World::BuildScope scope;
        loader = engine::GameObject::Create("Words")->AddComponent<WordLoader>();
        loader->validWordFile = "words/valid.txt";
        loader->answerWordFile = "words/answers.txt";
    }
    engine::Assets::ClearExtraRoots();
    EXPECT_EQ(loader->validWordSet.size(), 2u);
    // The pool is shuffled, but two equal words read the same in either order.
    EXPECT_EQ(loader->answerWordPool, (std::vector<std::u16string>{u"klmno", u"klmno"}));
    EXPECT_TRUE(loader->IsValidWord(u"abcde"));
    EXPECT_FALSE(loader->IsValidWord(u"ABCDE"));  // exact comparison
    EXPECT_FALSE(loader->IsValidWord(u"klmno"));
    engine::World::Reset();
}

// Puts forty answers on the asset path. The tests open the preferences themselves, so they can
// plant values before a loader reads them.
class WordLoaderStore : public ::testing::Test {
protected:
    void SetUp() override {
        FreshWorld();
        std::string answers;
        // Letter w, a running letter, x and two digits make five units: i = 0 gives wax10 and i =
        // 27 gives wbx37. The number keeps the words distinct after the letters start over.
        for (int i = 0; i < 40; ++i)
            answers +=
                "w" + std::string(1, static_cast<char>('a' + i % 26)) + "x" + std::to_string(10 + i) + "\n";
        dir.Write("words/answers.txt", answers);
        engine::Assets::AddSearchRoot(dir.path);
    }
    void TearDown() override {
        engine::Assets::ClearExtraRoots();
        engine::World::Reset();
    }
    // A fresh loader over the global store, as at every start of the game.
    WordLoader* Load(const std::string& answerFile = "words/answers.txt") {
        // Drops the previous loader, so a pointer from an earlier Load() must not be used after
        // this call.
        engine::World::Reset();
        engine::World::BuildScope scope;
        auto* loader = engine::GameObject::Create("Words")->AddComponent<WordLoader>();
        loader->answerWordFile = answerFile;
        return loader;
    }
    TempDir dir;
};

TEST_F(WordLoaderStore, FirstStartStoresASeedAndTheSameOrderComesBackFromTheFile) {
    PrefsFile prefs(dir.path / "prefs.db");
    // Fixes the global generator, from which a first start draws its seed.
    engine::Random::InitState(7);
    WordLoader* first = Load();
    ASSERT_EQ(first->answerWordPool.size(), 40u);
    ASSERT_TRUE(prefs->HasKey(WordLoader::ANSWER_SEED_KEY));
    const int seed = prefs->GetInt(WordLoader::ANSWER_SEED_KEY);
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 999999);
    EXPECT_EQ(first->answerIndex, 0);
    // Copied, because the second Load() drops the loader it comes from.
    const auto order = first->answerWordPool;
    first->AdvanceToNextWord();  // saves the store, seed included
    first->AdvanceToNextWord();
    const std::u16string current = first->GetCurrentAnswerWord();
    EXPECT_EQ(current, order[2]);

    prefs.Reopen();
    engine::Random::InitState(99);  // a different global draw must not matter now
    WordLoader* second = Load();
    EXPECT_EQ(second->answerWordPool, order);
    EXPECT_EQ(second->answerIndex, 2);
    EXPECT_EQ(second->GetCurrentAnswerWord(), current);
    // A shuffle really happened.
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NE(sorted, order);
}

TEST_F(WordLoaderStore, KnownSeedGivesTheSubtractiveShuffle) {
    PrefsFile prefs(dir.path / "prefs.db");
    prefs->SetInt(WordLoader::ANSWER_SEED_KEY, 42);
    WordLoader* loader = Load();
    std::vector<std::u16string> expected;
    // The same words in file order, which is where the shuffle starts.
    WordLoader::LoadWordsFromText(*engine::Assets::ReadText("words/answers.txt"), nullptr, &expected);
    SubtractiveRandom rng(42);
    // Runs forward and swaps each place with one between itself and the end: i = 0 draws from 0 to
    // 39, and i = 39 can give just 39. The bounds and the order of the draws both shape the
    // result, so changing either would reorder the answers of seeds already stored.
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto j =
            static_cast<size_t>(rng.Next(static_cast<int32_t>(i), static_cast<int32_t>(expected.size())));
        std::swap(expected[i], expected[j]);
    }
    EXPECT_EQ(loader->answerWordPool, expected);
}

// An index outside the list leads to word 0 and is not taken modulo the size, which would give
// word 1 for 41.
TEST_F(WordLoaderStore, IndexAtOrPastTheEndWrapsInMemoryOnly) {
    PrefsFile prefs(dir.path / "prefs.db");
    prefs->SetInt(WordLoader::ANSWER_SEED_KEY, 5);
    for (int stored : {40, 41, 1000, -3}) {
        // Also replaces the 1 that the previous round of the loop saved.
        prefs->SetInt(WordLoader::ANSWER_INDEX_KEY, stored);
        WordLoader* loader = Load();
        EXPECT_EQ(loader->GetCurrentAnswerWord(), loader->answerWordPool[0]) << stored;
        EXPECT_EQ(prefs->GetInt(WordLoader::ANSWER_INDEX_KEY), stored) << "reading writes nothing";
        // Counts on from the wrapped index, 0 + 1, and not from the stored number.
        loader->AdvanceToNextWord();
        EXPECT_EQ(prefs->GetInt(WordLoader::ANSWER_INDEX_KEY), 1) << stored;
        prefs.Reopen();
        EXPECT_EQ(prefs->GetInt(WordLoader::ANSWER_INDEX_KEY), 1) << "the advance is saved at once";
    }
}

TEST_F(WordLoaderStore, NextAnswerReturnsCurrentThenAdvances) {
    PrefsFile prefs(dir.path / "prefs.db");
    prefs->SetInt(WordLoader::ANSWER_SEED_KEY, 5);
    prefs->SetInt(WordLoader::ANSWER_INDEX_KEY, 39);
    WordLoader* loader = Load();
    // The word at 39 is returned and 40 is stored, one past the last index; the wrap waits until
    // the next read.
    EXPECT_EQ(loader->GetNextAnswerWord(), loader->answerWordPool[39]);
    EXPECT_EQ(loader->GetCurrentAnswerWord(), loader->answerWordPool[0]);  // 40 wraps
    EXPECT_EQ(prefs->GetInt(WordLoader::ANSWER_INDEX_KEY), 40);
}

// Adding 1 to INT32_MAX would overflow. The index goes back to 0 before the step, so 1 is stored.
TEST_F(WordLoaderStore, LargestStoredIndexDoesNotOverflow) {
    PrefsFile prefs(dir.path / "prefs.db");
    prefs->SetInt(WordLoader::ANSWER_INDEX_KEY, INT32_MAX);
    WordLoader* loader = Load();
    loader->AdvanceToNextWord();
    EXPECT_EQ(prefs->GetInt(WordLoader::ANSWER_INDEX_KEY), 1);
}

TEST_F(WordLoaderStore, MissingOrUnsetListsLeaveThemEmptyAndNoAnswerIsAnErrorNotACrash) {
    PrefsFile prefs(dir.path / "prefs.db");
    // An empty name means that no file is set and passes without a warning; a name that leads
    // nowhere gives one.
    struct Case {
        const char* file;
        int warnings;
    } cases[] = {{"", 0}, {"words/nothing_here.txt", 1}};
    for (const Case& c : cases) {
        LogCapture log;
        WordLoader* loader = Load(c.file);
        EXPECT_TRUE(loader->answerWordPool.empty()) << c.file;
        EXPECT_FALSE(loader->HasAnswers());
        EXPECT_EQ(log.Count(engine::Log::Level::Warning), c.warnings) << c.file;
        // Without answers the current word is empty, so a caller has to expect that or ask
        // HasAnswers() first.
        EXPECT_EQ(loader->GetCurrentAnswerWord(), u"");
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1) << c.file;
    }
}

// Another writer may have kept the seed or the index as a float or as text. A whole number
// in it keeps the player's order; anything else is the 0 it always read as. Both are logged and
// stored back as integers.
TEST_F(WordLoaderStore, SeedOrIndexOfAnotherTypeIsRecoveredWhereItCanBeAndRepaired) {
    using Value = engine::Preferences::Value;
    // Text counts when, once trimmed, all of it is a whole number that fits 32 bits: 4242.0
    // passes, 12abc and 99999999999 do not. The float 4242.5 has a fraction and gives 0.
    struct Case {
        Value stored;
        int32_t expected;
    } cases[] = {
        {Value{std::string("4242")}, 4242},
        {Value{std::string(" 4242\n")}, 4242},
        {Value{4242.f}, 4242},
        {Value{std::string("4242.0")}, 4242},
        {Value{std::string("-17")}, -17},
        {Value{std::string("abc")}, 0},
        {Value{4242.5f}, 0},
        {Value{std::string("99999999999")}, 0},
        {Value{std::string("")}, 0},
        {Value{std::string("12abc")}, 0},
    };
    std::vector<std::u16string> orderOf4242, orderOf0;
    {
        // A separate file, so the reference runs leave nothing in the prefs.db of the cases.
        PrefsFile prefs(dir.path / "reference.db");
        prefs->SetInt(WordLoader::ANSWER_SEED_KEY, 4242);
        orderOf4242 = Load()->answerWordPool;
        prefs->SetInt(WordLoader::ANSWER_SEED_KEY, 0);
        orderOf0 = Load()->answerWordPool;
    }
    // Were the orders equal, the checks below could not tell a recovered seed from 0.
    ASSERT_NE(orderOf4242, orderOf0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stored));
        PrefsFile prefs(dir.path / "prefs.db");
        // The cases share prefs.db, which still holds what the previous one saved.
        prefs->DeleteAll();
        // Stores the value under its own type. The cases hold text and floats, so no other type is
        // handled.
        auto set = [&](const char* key, const Value& v) {
            if (const auto* text = std::get_if<std::string>(&v))
                prefs->SetString(key, *text);
            else if (const auto* f = std::get_if<float>(&v))
                prefs->SetFloat(key, *f);
        };
        set(WordLoader::ANSWER_SEED_KEY, c.stored);
        set(WordLoader::ANSWER_INDEX_KEY, c.stored);
        prefs->Save();
        prefs.Reopen();
        LogCapture log;
        WordLoader* loader = Load();
        EXPECT_EQ(log.Count(engine::Log::Level::Warning), 2);
        // For -17 just the index and the stored values are checked, as there is no reference order
        // for it.
        if (c.expected == 4242) {
            EXPECT_EQ(loader->answerWordPool, orderOf4242);
        } else if (c.expected == 0) {
            EXPECT_EQ(loader->answerWordPool, orderOf0);
        }
        // The number is kept as recovered, even 4242 with forty answers, because the wrap happens
        // when a word is read and not on loading.
        EXPECT_EQ(loader->answerIndex, c.expected);
        // Repaired: the next save writes integers, and the next start reads them without a word.
        prefs->Save();
        prefs.Reopen();
        // A Value carries its type, so a float or a text of the same number would not be equal.
        EXPECT_EQ(prefs->GetValue(WordLoader::ANSWER_SEED_KEY), Value{c.expected});
        EXPECT_EQ(prefs->GetValue(WordLoader::ANSWER_INDEX_KEY), Value{c.expected});
        // Takes over the log lines from here on, so the two warnings above are not counted again.
        LogCapture again;
        Load();
        EXPECT_EQ(again.Count(engine::Log::Level::Warning), 0);
    }
}

// A loader over `validFile` as the game builds it, next to the answers of the store fixture.
class WordLoaderLookup : public WordLoaderStore {
protected:
    // Works like Load() but names a list of valid words too.
    WordLoader* LoadValid(const std::string& validFile) {
        engine::World::Reset();
        engine::World::BuildScope scope;
        auto* loader = engine::GameObject::Create("Words")->AddComponent<WordLoader>();
        loader->validWordFile = validFile;
        loader->answerWordFile = "words/answers.txt";
        return loader;
    }
    // Every probe must get the answer of a plain set of the same file's words.
    static void ExpectAgrees(const WordLoader& loader, const std::unordered_set<std::u16string>& plain,
                             const std::u16string& probe, const char* kind) {
        // A failed ASSERT leaves just this helper, so a long loop has to look for the failure
        // itself.
        ASSERT_EQ(loader.IsValidWord(probe), plain.count(probe) != 0)
            << kind << ": " << WordText::ToUtf8(probe);
    }
};

TEST_F(WordLoaderLookup, AgreesWithAPlainSetOverEveryWordAndItsNearMisses) {
    PrefsFile prefs(dir.path / "prefs.db");
    // The fixture writes no valid.txt, so this is the shipped list.
    WordLoader* loader = LoadValid("words/valid.txt");
    std::unordered_set<std::u16string> plain;
    // Filled by the loader's own parser, so a disagreement points to the lookup and not to the
    // parsing.
    WordLoader::LoadWords("words/valid.txt", &plain, nullptr);
    ASSERT_GT(plain.size(), 10000u);
    std::u16string letters;
    for (const auto& w : plain)
        for (char16_t c : w)
            if (letters.find(c) == std::u16string::npos) letters.push_back(c);
    // Units no word holds: Arabic yeh and kaf (not folded into Persian ones), their
    // neighbours at both ends of the letters' range, ZWNJ, Latin, a lone surrogate, NUL.
    const std::u16string strangers = std::u16string(u"\u064A\u0643\u0621\u06CD\u06D0\u200Ca") +
                                     char16_t{0xD83D} + char16_t{0} + char16_t{0xFFFF};
    size_t refusedMisses = 0;
    for (const auto& w : plain) {
        ExpectAgrees(*loader, plain, w, "word");
        // Puts each letter in use at each place; 30 letters would give 5 * 30 = 150 probes a word.
        // Some of these are words, w itself among them, which is why refusedMisses counts just
        // those absent from the set.
        for (size_t i = 0; i < kWordSize; ++i) {
            for (char16_t c : letters) {
                std::u16string miss = w;
                miss[i] = c;
                ExpectAgrees(*loader, plain, miss, "one letter changed");
                refusedMisses += plain.count(miss) == 0;
            }
            std::u16string odd = w;
            // Takes entries 0, 2, 4, 6 and 8 of the ten, one for each place: Arabic yeh, U+0621,
            // U+06D0, Latin a and NUL.
            odd[i] = strangers[i * 2 % strangers.size()];
            ExpectAgrees(*loader, plain, odd, "a unit outside the letters");
        }
        ExpectAgrees(*loader, plain, w.substr(0, 4), "four letters");
        // The first five units are a word, so a lookup that ignored the length would accept this
        // one.
        ExpectAgrees(*loader, plain, w + w[0], "six letters");
        ExpectAgrees(*loader, plain, w.substr(1) + u"\u064A", "ending in Arabic yeh");
        // Ends the test at the first word that fails; otherwise thousands more could each add a
        // report.
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(refusedMisses, plain.size());  // the near-misses really were misses, mostly
    for (const std::u16string& probe : {std::u16string(), std::u16string(u"\u064A\u064A\u064A\u064A\u064A"),
                                        std::u16string(5, u'\0'), std::u16string(u"abcde")})
        ExpectAgrees(*loader, plain, probe, "table");
}

struct SmallListCase {
    const char* name;
    const char* text;
    std::vector<std::u16string> probes;
};

// Lists the packed lookup cannot number (a range of units too wide, too many letters) and a
// mixed one it can: all answer like the plain set.
TEST_F(WordLoaderLookup, SmallListsOfAnyLettersAgreeWithAPlainSet) {
    std::string manyLetters;
    // Fourteen lines of five letters, U+0100 to U+0145 with none repeated, make the seventy
    // letters.
    for (int i = 0; i < 14; ++i) {
        for (int j = 0; j < 5; ++j)
            manyLetters += WordText::ToUtf8(std::u16string(1, static_cast<char16_t>(0x100 + i * 5 + j)));
        manyLetters += "\n";
    }
    // These letters take two bytes each in UTF-8, so a line is 10 bytes and an LF. The last 11
    // bytes without the LF are the last word, U+0141 to U+0145.
    const std::u16string lastOfMany = WordText::FromUtf8(manyLetters.substr(manyLetters.size() - 11, 10));
    // Probes mix words of the list with near ones, such as U+200D in place of U+200C. In the last
    // case abcd stands in the file but is refused, since its length kept it out of the set.
    const SmallListCase cases[] = {
        {"latin and persian",
         "abcde\nسلامت\nکتابی\n",
         {u"abcde", U("سلامت"), U("کتابي"), u"abcdf", U("سلامت") + u"a"}},
        {"a trailing ZWNJ widens the range",
         "کتاب\u200C\nabcde\n",
         {U("کتاب\u200C"), u"abcde", U("کتاب\u200D"), U("کتابی")}},
        {"seventy letters",
         manyLetters.c_str(),
         {lastOfMany, std::u16string(5, u'\u0100'), u"\u0100\u0101\u0102\u0103\u0104"}},
        {"only wrong lengths", "abcd\nabcdef\n", {u"abcd", u"abcde"}},
    };
    for (const SmallListCase& c : cases) {
        dir.Write("words/small.txt", c.text);
        PrefsFile prefs(dir.path / "prefs.db");
        WordLoader* loader = LoadValid("words/small.txt");
        std::unordered_set<std::u16string> plain;
        WordLoader::LoadWordsFromText(c.text, &plain, nullptr);
        // With the list of wrong lengths this set is empty, so there the probes alone do the work.
        for (const auto& w : plain) ExpectAgrees(*loader, plain, w, c.name);
        for (const auto& p : c.probes) ExpectAgrees(*loader, plain, p, c.name);
    }
}

// The set can be changed from outside after loading, and IsValidWord() has to follow at once: a
// word inserted without RebuildLookup() is found, and after clear() the old word is refused. An
// answer taken from the packed lookup alone would miss both changes.
TEST_F(WordLoaderLookup, WordsAddedToTheSetByHandAreSeen) {
    PrefsFile prefs(dir.path / "prefs.db");
    dir.Write("words/small.txt", "abcde\n");
    WordLoader* loader = LoadValid("words/small.txt");
    loader->validWordSet.insert(u"vwxyz");
    EXPECT_TRUE(loader->IsValidWord(u"vwxyz"));
    loader->RebuildLookup();
    EXPECT_TRUE(loader->IsValidWord(u"vwxyz"));
    EXPECT_TRUE(loader->IsValidWord(u"abcde"));
    EXPECT_FALSE(loader->IsValidWord(u"abcdz"));
    loader->validWordSet.clear();
    EXPECT_FALSE(loader->IsValidWord(u"abcde"));
}

}  // namespace
}  // namespace game
