/*
 * Exercises a key-value store kept in an SQLite file, using a real database in a scratch folder
 * for each test. The usual path is to set values, save, then reopen the file through a second
 * store, so that what is checked came from disk and not from memory. Raw SQL and raw bytes are
 * used to damage the file or make its writes fail. Log lines are caught by the fixture and
 * counted, and a second fixture also records the problems raised through the process-wide store
 * health state. Both fixtures undo their global hooks in teardown, so one test does not leak into
 * the next.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/StoreHealth.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Preferences;

namespace {

// Binary mode and stream-buffer iterators keep each byte as it is, whitespace included. A file
// that can't be opened reads as an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the next step of a test sees
// the bytes in place.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases it, and the connection is closed before
    // the result is asserted, because a failed ASSERT returns from this helper at once.
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Gives each test its own folder and store path, and sorts log lines into warnings and errors so
// that tests can assert how many were written.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            // Parameterised tests have slashes in their names, which would otherwise turn into
            // nested folders.
            if (c == '/') c = '_';
        }
        // The process id and the test name together keep parallel runs apart. The folder is
        // cleared first in case an earlier run with the same id left one behind.
        dir = fs::temp_directory_path() / ("wg_prefs_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.db";
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
        // TearDown does that by putting oldSink back.
        oldSink = Log::SetSink([this](Log::Level level, const std::string& line) {
            if (level == Log::Level::Warning) warnings.push_back(line);
            if (level == Log::Level::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(std::move(oldSink));
        fs::remove_all(dir);
    }

    // Finds the copies of a damaged store that were set aside. The trailing dot in the prefix
    // leaves out "prefs.db" itself and "prefs.db-wal", while the two find calls drop side files
    // that belong to a copy, such as "prefs.db.x-wal".
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (n.rfind("prefs.db.", 0) == 0 && n.find("-wal") == std::string::npos &&
                n.find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    Log::Sink oldSink;
};

TEST_F(PreferencesTest, SavedValuesOfEveryTypeSurviveReopen) {
    const std::string persian = "سکه‌های طلایی — واژهٔ «کتاب»";
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        EXPECT_EQ(p.FilePath(), file);
        p.SetInt("Currency_Coin", 1250);
        p.SetInt("min", INT_MIN);
        p.SetInt("max", INT_MAX);
        p.SetFloat("Volume", 0.7f);
        p.SetFloat("whole", 3.0f);
        // The smallest positive float catches any storage that rounds or goes through short
        // decimal text. The float checks below are exact comparisons for the same reason.
        p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        p.SetString("LastWord", persian);
        p.SetString("empty", "");
        // The explicit length 3 keeps the zero byte inside the value; without it the string would
        // end after "a". The key is non-ASCII too, so keys and values are both tested as raw
        // UTF-8.
        p.SetString("نام", std::string("a\0b", 3));
        ASSERT_TRUE(p.Save());
    }
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    EXPECT_EQ(p.GetInt("Currency_Coin"), 1250);
    EXPECT_EQ(p.GetInt("min"), INT_MIN);
    EXPECT_EQ(p.GetInt("max"), INT_MAX);
    EXPECT_EQ(p.GetFloat("Volume"), 0.7f);
    EXPECT_EQ(p.GetFloat("whole"), 3.0f);
    EXPECT_EQ(p.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(p.GetString("LastWord"), persian);
    EXPECT_TRUE(p.HasKey("empty"));
    // The default "x" tells a stored empty string apart from a missing key, which would return
    // "x".
    EXPECT_EQ(p.GetString("empty", "x"), "");
    EXPECT_EQ(p.GetString("نام"), std::string("a\0b", 3));
    EXPECT_EQ(p.Snapshot().size(), 9u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferencesTest, ChangesWithoutSaveAreLostOnReopen) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("kept", 1);
        p.SetString("name", "old");
        ASSERT_TRUE(p.Save());
        p.SetInt("kept", 2);
        p.SetInt("added", 5);
        p.DeleteKey("name");
        p.Close();  // closing does not save
        // Close also empties the in-memory view, so a closed store answers as if it had no keys
        // and no file.
        EXPECT_FALSE(p.HasKey("kept"));
        EXPECT_TRUE(p.FilePath().empty());
    }
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        EXPECT_EQ(p.GetInt("kept"), 1);
        EXPECT_FALSE(p.HasKey("added"));
        EXPECT_EQ(p.GetString("name"), "old");
        p.DeleteAll();  // destroyed unsaved as well
    }
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    // Still 1, which shows that the DeleteAll above was dropped when its store was destroyed
    // without a save.
    EXPECT_EQ(p.GetInt("kept"), 1);
}

TEST_F(PreferencesTest, WrongTypeReadsGiveTheDefault) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("i", 7);
        p.SetFloat("f", 2.0f);
        p.SetString("s", "12");
        ASSERT_TRUE(p.Save());
    }
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    // Whole floats and numeric strings must not leak through as ints after a round trip.
    EXPECT_EQ(p.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    // The stored 2.0 could be read as the integer 2 if the type were guessed from the value, so
    // the type has to be saved along with it.
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetString("f", "d"), "d");
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(p.GetInt("missing", 42), 42);
    // Overwriting with another type replaces the value and its type.
    p.SetString("i", "now text");
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetString("i"), "now text");
}

TEST_F(PreferencesTest, DeletesAreSavedToo) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("a", 1);
        p.SetInt("b", 2);
        p.SetInt("c", 3);
        ASSERT_TRUE(p.Save());
        p.DeleteKey("a");
        EXPECT_FALSE(p.HasKey("a"));
        ASSERT_TRUE(p.Save());
    }
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_EQ(p.GetInt("b"), 2);
        p.DeleteAll();
        // Order matters within one save: the clear must remove b and c from the file without also
        // removing d, which was set later. The reopened store therefore holds exactly one key.
        p.SetInt("d", 4);  // set after the clear in the same save
        ASSERT_TRUE(p.Save());
    }
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    auto snap = p.Snapshot();
    ASSERT_EQ(snap.size(), 1u);
    EXPECT_EQ(std::get<int>(snap.at("d")), 4);
}

TEST_F(PreferencesTest, SnapshotShowsUnsavedChanges) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("saved", 1);
    p.SetInt("gone", 1);
    ASSERT_TRUE(p.Save());
    p.SetFloat("unsaved", 0.5f);
    p.DeleteKey("gone");
    auto snap = p.Snapshot();
    // Two keys: "saved" from the file and "unsaved" from memory. "gone" is still in the file but
    // its pending delete hides it.
    EXPECT_EQ(snap.size(), 2u);
    EXPECT_EQ(std::get<int>(snap.at("saved")), 1);
    EXPECT_EQ(std::get<float>(snap.at("unsaved")), 0.5f);
    EXPECT_EQ(snap.count("gone"), 0u);
}

// Each bad file and each condition of the machine: StoreFileTableTest.cpp.

TEST_F(PreferencesTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    for (int i = 0; i < 3; ++i) {
        // Each round puts a new damaged file at the same path. Open is expected to succeed every
        // time by moving the bad file aside, which frees the path for the next round.
        WriteBytes(file, "broken " + std::to_string(i) + std::string(600, '#'));
        Preferences p;
        ASSERT_TRUE(p.Open(file));
    }
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    // The first 8 characters, such as "broken 0", identify the round. They are sorted because
    // directory iteration has no fixed order.
    for (const auto& a : aside) contents.push_back(ReadBytes(a).substr(0, 8));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(PreferencesTest, EmptyFileIsAFreshStore) {
    // SQLite treats a zero-length file as a valid empty database, so this is not corruption and no
    // copy may be set aside.
    WriteBytes(file, "");
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    EXPECT_TRUE(AsideFiles().empty());
    p.SetInt("x", 1);
    EXPECT_TRUE(p.Save());
}

TEST_F(PreferencesTest, MalformedStoredValueIsSkippedWithAWarning) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("good", 3);
        p.SetInt("bad", 4);
        p.SetInt("huge", 5);
        ASSERT_TRUE(p.Save());
    }
    // One row gets text where an integer belongs, the other a number above INT_MAX (2147483647)
    // that would not fit in an int. Both must be skipped instead of being converted or cut down.
    RunSql(file,
           "UPDATE prefs SET value = 'text' WHERE key = 'bad';"
           "UPDATE prefs SET value = 9999999999 WHERE key = 'huge';");
    warnings.clear();
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    EXPECT_EQ(p.GetInt("good"), 3);
    EXPECT_FALSE(p.HasKey("bad"));
    EXPECT_FALSE(p.HasKey("huge"));
    EXPECT_EQ(warnings.size(), 2u);
    // A bad row costs only that row: the file stays in place and "good" is still readable.
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferencesTest, FailedSaveWritesNothingAndKeepsChangesPending) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("coin", 1);
        ASSERT_TRUE(p.Save());
    }
    // Makes the second write of the save fail, after the first already went in.
    RunSql(file,
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("coin", 2);
    p.SetInt("zz", 3);
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(errors.size(), 1u);
    // Memory keeps the new value although the save failed, while the second store below still
    // reads the old 1 from the file.
    EXPECT_EQ(p.GetInt("coin"), 2);
    {
        Preferences other;
        ASSERT_TRUE(other.Open(file));
        EXPECT_EQ(other.GetInt("coin"), 1) << "half a save reached the file";
        EXPECT_FALSE(other.HasKey("zz"));
    }
    RunSql(file, "DROP TRIGGER refuse;");
    // Nothing is set again before this save, so it succeeds only if the failed one left both
    // changes pending.
    EXPECT_TRUE(p.Save());
    // Reopening makes the next reads come from the file instead of from values still held in
    // memory.
    p.Close();
    ASSERT_TRUE(p.Open(file));
    EXPECT_EQ(p.GetInt("coin"), 2);
    EXPECT_EQ(p.GetInt("zz"), 3);
}

TEST_F(PreferencesTest, OpenCreatesMissingFolders) {
    fs::path deep = dir / "a" / "b" / "prefs.db";
    Preferences p;
    ASSERT_TRUE(p.Open(deep));
    p.SetInt("x", 1);
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(fs::exists(deep));
}

TEST_F(PreferencesTest, UnusablePathFallsBackToMemory) {
    // A regular file stands where a parent folder is needed, so the folder can't be created and
    // Open must fail.
    WriteBytes(dir / "blocker", "a file where a folder should be");
    Preferences p;
    EXPECT_FALSE(p.Open(dir / "blocker" / "prefs.db"));
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(p.FilePath().empty());
    p.SetInt("x", 1);
    // Save returns true here even though Open failed, because the store carries on in memory.
    // Callers can't use this result to learn that nothing reaches the disk.
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(p.GetInt("x"), 1);
    EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where a folder should be");
}

// What another program (or the next launch) would read from the file.
int StoredInt(const fs::path& file, const std::string& key) {
    Preferences other;
    EXPECT_TRUE(other.Open(file));
    // The fallback -1 means "not in the file", so tests using this helper must not store -1
    // themselves.
    return other.GetInt(key, -1);
}

TEST_F(PreferencesTest, NestedBatchesWriteOnceWhenTheOutermostEnds) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("coin", 1);
    ASSERT_TRUE(p.Save());
    // The count is compared with this starting value, since the save just above has already
    // committed once.
    const long long before = p.CommitCount();
    {
        Preferences::Batch outer(p);
        p.SetInt("coin", 2);
        // Inside a batch, Save reports success but only asks for a write; the commit comes when
        // the outermost batch ends. The three saves here add one commit in total.
        EXPECT_TRUE(p.Save());
        {
            Preferences::Batch inner(p);
            p.SetInt("index", 7);
            EXPECT_TRUE(p.Save());
            p.DeleteKey("session");
            EXPECT_TRUE(p.Save());
        }
        // Killed here, the next launch would find the state from before the action.
        EXPECT_EQ(StoredInt(file, "coin"), 1);
        EXPECT_EQ(StoredInt(file, "index"), -1);
        EXPECT_EQ(p.CommitCount(), before);
        EXPECT_EQ(p.GetInt("coin"), 2) << "reads inside the scope see its writes";
    }
    EXPECT_EQ(p.CommitCount(), before + 1);
    EXPECT_EQ(StoredInt(file, "coin"), 2);
    EXPECT_EQ(StoredInt(file, "index"), 7);
}

TEST_F(PreferencesTest, BatchWithoutSaveWritesNothing) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    {
        Preferences::Batch batch(p);
        p.SetInt("seed", 5);  // left for the next save, as outside a batch
    }
    // Neither opening the store nor ending a batch in which Save was not called counts as a
    // commit.
    EXPECT_EQ(p.CommitCount(), 0);
    EXPECT_EQ(StoredInt(file, "seed"), -1);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(StoredInt(file, "seed"), 5);
}

TEST_F(PreferencesTest, ExceptionDropsTheChangesOfItsScopeOnly) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("coin", 10);
    p.SetInt("unsaved", 1);  // pending from before the action: kept for the next save
    {
        Preferences::Batch outer(p);
        p.SetInt("coin", 5);
        p.Save();
        try {
            // The inner batch has to be destroyed by the exception itself, so the throw sits in
            // the same block. That is how the scope knows to restore the values it started with:
            // coin 5, unsaved 1 and no index.
            Preferences::Batch inner(p);
            p.SetInt("coin", 0);
            p.DeleteKey("unsaved");
            p.SetInt("index", 3);
            p.Save();
            throw std::runtime_error("purchase failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(p.GetInt("coin"), 5);
        EXPECT_EQ(p.GetInt("unsaved"), 1);
        EXPECT_FALSE(p.HasKey("index"));
    }
    // Dropping the inner scope logs a single error. The outer batch ended normally after asking
    // for a save, so it still writes its own changes.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(StoredInt(file, "coin"), 5);
    EXPECT_EQ(StoredInt(file, "unsaved"), 1);
    EXPECT_EQ(StoredInt(file, "index"), -1);
}

TEST_F(PreferencesTest, ExceptionLeavingTheOutermostBatchLeavesTheStoreAsBefore) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("coin", 10);
    p.SetString("session", "guesses");
    ASSERT_TRUE(p.Save());
    try {
        Preferences::Batch batch(p);
        p.SetInt("coin", 16);
        p.Save();
        p.DeleteAll();
        p.Save();
        throw std::runtime_error("win failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(p.GetInt("coin"), 10);
    EXPECT_EQ(p.GetString("session"), "guesses");
    // The one commit is the save made before the batch. The two saves inside were requests that
    // died with it, DeleteAll included.
    EXPECT_EQ(p.CommitCount(), 1);
    p.SetInt("other", 1);
    ASSERT_TRUE(p.Save());  // nothing of the dropped action rides along with a later save
    EXPECT_EQ(StoredInt(file, "coin"), 10);
    Preferences other;
    ASSERT_TRUE(other.Open(file));
    EXPECT_EQ(other.GetString("session"), "guesses");
}

TEST_F(PreferencesTest, MalformedKeyIsEscapedInTheLog) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        ASSERT_TRUE(p.Save());
    }
    // The C++ escape puts a real line break into the key, and the hex of 200 zero bytes adds 400
    // characters. The log line must therefore both escape and shorten the key, which the checks
    // below test through "bad\\n" and the 160 limit.
    RunSql(file, "INSERT INTO prefs VALUES ('bad\n' || hex(zeroblob(200)), 0, 'text');");
    warnings.clear();
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("bad\\n"), std::string::npos) << warnings[0];
    EXPECT_LT(warnings[0].size(), 160u) << warnings[0];
}

TEST_F(PreferencesTest, NaNIsRejected) {
    Preferences p;
    p.SetFloat("f", 1.f);
    p.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    // NaN is not equal even to itself, so this would fail had it been stored. The store was not
    // opened, which shows that the check does not depend on a file.
    EXPECT_EQ(p.GetFloat("f"), 1.f);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PreferencesTest, GlobalStartsInMemoryAndCanBeSwapped) {
    auto previous = Preferences::SetGlobal(nullptr);  // a clean in-memory store
    Preferences& g = Preferences::Global();
    EXPECT_TRUE(g.FilePath().empty());
    g.SetInt("x", 1);
    EXPECT_TRUE(g.Save());
    EXPECT_EQ(Preferences::Global().GetInt("x"), 1);

    auto mine = std::make_unique<Preferences>();
    ASSERT_TRUE(mine->Open(file));
    // The address is taken before the move, because mine is empty afterwards.
    Preferences* raw = mine.get();
    auto old = Preferences::SetGlobal(std::move(mine));
    EXPECT_EQ(&Preferences::Global(), raw);
    // SetGlobal hands back the store it replaced, with its values intact, so the caller owns it
    // from here on.
    EXPECT_EQ(old->GetInt("x"), 1);
    EXPECT_FALSE(Preferences::Global().HasKey("x"));
    // Puts back the store that was global before the test, so later tests in this process find it
    // unchanged.
    Preferences::SetGlobal(std::move(previous));
}

}  // namespace

// --- Saves that stop: the side files an earlier run left read-only, and saves that keep failing

class StoreHealthTest : public PreferencesTest {
protected:
    // The base setup runs first so that the log sink and folder exist. The health state is shared
    // by the whole process, so it is reset before subscribing; otherwise problems from an earlier
    // test could show up in this one.
    void SetUp() override {
        PreferencesTest::SetUp();
        engine::StoreHealth::Reset();
        problems =
            engine::StoreHealth::OnProblem.Subscribe([this](engine::StoreProblem p) { raised.push_back(p); });
    }
    void TearDown() override {
        // The subscription captures this fixture, so it is released before anything else is taken
        // down.
        problems.Reset();
        engine::StoreHealth::Reset();
        PreferencesTest::TearDown();
    }
    static mode_t ModeOf(const fs::path& p) {
        // Zeroed first, so a path that doesn't exist gives mode 0. With lstat, a link is reported
        // as itself instead of as its target.
        struct stat st {};
        ::lstat(p.c_str(), &st);
        // Drops the file type bits, so a regular file with mode 0100644 compares as 0644.
        return st.st_mode & 07777;
    }
    std::vector<engine::StoreProblem> raised;
    engine::Subscription problems;
};

TEST_F(StoreHealthTest, SideFilesLeftReadOnlyGetTheirWriteBitBackAndSavesGoOn) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("coin", 1);
        ASSERT_TRUE(p.Save());
    }
    // What a run over a read-only store leaves behind; SQLite takes empty ones as no log yet.
    const fs::path wal = file.string() + "-wal", shm = file.string() + "-shm";
    WriteBytes(wal, "");
    WriteBytes(shm, "");
    ::chmod(wal.c_str(), 0444);
    ::chmod(shm.c_str(), 0444);
    // A side file that is a link is not ours to change, nor what it points to.
    const fs::path elsewhere = dir / "elsewhere";
    WriteBytes(elsewhere, "");
    ::chmod(elsewhere.c_str(), 0444);
    fs::create_symlink(elsewhere, file.string() + "-journal");

    Preferences p;
    ASSERT_TRUE(p.Open(file));
    // The owner's write bit is added to what was there: 0444 plus 0200 gives 0644. Group and
    // others gain nothing.
    EXPECT_EQ(ModeOf(wal), 0644u);
    EXPECT_EQ(ModeOf(shm), 0644u);
    EXPECT_EQ(ModeOf(elsewhere), 0444u);
    // One warning for each repaired file and none for the link, which must be left alone.
    EXPECT_EQ(warnings.size(), 2u);
    for (const auto& w : warnings)
        EXPECT_NE(w.find("gave it back its write permission"), std::string::npos) << w;
    for (int i = 2; i < 5; ++i) {
        p.SetInt("coin", i);
        EXPECT_TRUE(p.Save());
    }
    // The message after << is evaluated only when the check fails, so errors[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_TRUE(raised.empty());
    p.Close();
    fs::remove(file.string() + "-journal");
    EXPECT_EQ(StoredInt(file, "coin"), 4);
}

TEST_F(StoreHealthTest, SavesThatKeepFailingAreReportedOnceAndAreWrittenWhenOneGoesThrough) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("coin", 1);
    ASSERT_TRUE(p.Save());
    // A store we cannot mend: every write is refused.
    RunSql(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    p.SetInt("coin", 2);
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(raised.empty()) << "one failure may be a passing lock";
    // Three more failures make four in a row, yet the problem must be raised once and not again
    // for each later save.
    for (int coin = 3; coin < 6; ++coin) {
        p.SetInt("coin", coin);
        EXPECT_FALSE(p.Save());
    }
    EXPECT_EQ(raised, std::vector<engine::StoreProblem>{engine::StoreProblem::SavesFailing}) << "said once";
    EXPECT_EQ(engine::StoreHealth::Current(),
              std::vector<engine::StoreProblem>{engine::StoreProblem::SavesFailing});

    RunSql(file, "DROP TRIGGER refuse;");
    // Only gem is set after the trigger is gone. That coin reaches the file as 5 shows that this
    // save also carries what the failed ones left pending.
    p.SetInt("gem", 7);
    EXPECT_TRUE(p.Save());
    EXPECT_TRUE(engine::StoreHealth::Current().empty()) << "resolved by the save that went through";
    EXPECT_EQ(StoredInt(file, "coin"), 5) << "the failed saves were kept and written";
    EXPECT_EQ(StoredInt(file, "gem"), 7);
}

TEST_F(StoreHealthTest, AFileThatCannotBeOpenedFailsEverySaveButAStoreWithoutAFileNever) {
    Preferences memory;
    // A store that was never opened has no file to fail on, so repeated saves must not raise a
    // problem.
    for (int i = 0; i < 3; ++i) {
        memory.SetInt("x", i);
        memory.Save();
    }
    EXPECT_TRUE(raised.empty());

    WriteBytes(dir / "blocker", "a file where a folder should be");
    Preferences p;
    EXPECT_FALSE(p.Open(dir / "blocker" / "prefs.db"));
    for (int i = 0; i < 3; ++i) {
        p.SetInt("x", i);
        p.Save();
    }
    // Three saves are enough to raise the problem. Their results are not checked because a store
    // whose Open failed still returns true from Save, so the health report is what reveals the
    // loss.
    EXPECT_EQ(raised, std::vector<engine::StoreProblem>{engine::StoreProblem::SavesFailing});
}
