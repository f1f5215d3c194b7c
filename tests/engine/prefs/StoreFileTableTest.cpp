// Every state the store file and its surroundings can be found in, one line each. Only a file
// whose bytes are bad is set aside (renamed, never deleted) for a fresh store; an intact store is
// never replaced, whatever stops it being used; saves that fail are logged, told to StoreHealth
// and written by the next save that can. Each case runs in a child process of its own, so a
// case may give up root (where permission bits do not bite) or mount a tiny file system.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoreHealth.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Preferences;
using engine::StoreHealth;
using engine::StoreProblem;

namespace {

constexpr int kSkip = 77;
constexpr int kKeys = 300;
const std::string kChanged = "changed by this run";

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Original(int i) {
    return std::string(100, static_cast<char>('a' + i % 26));
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// A store as the game leaves it: kKeys values, closed cleanly (no side files).
void MakeRealStore(const fs::path& file) {
    Preferences p;
    ASSERT_TRUE(p.Open(file));
    for (int i = 0; i < kKeys; ++i) p.SetString("key" + std::to_string(i), Original(i));
    ASSERT_TRUE(p.Save());
}

// What one case works on, and what its condition holds while it lasts.
struct Env {
    fs::path dir;
    fs::path file;
    pid_t holder = 0;
    int release = -1;  // closing it lets the holder go
    rlim_t fileLimit = RLIM_INFINITY;
    fs::path filler;
};

// Another process that runs `sql` on the store and keeps its connection (and locks) until released.
void HoldElsewhere(Env& env, const std::string& sql) {
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        sqlite3* db = nullptr;
        char ok = sqlite3_open(env.file.string().c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
                      ? 1
                      : 0;
        if (::write(ready[1], &ok, 1) != 1) _exit(1);
        char c;
        while (::read(go[0], &c, 1) > 0) {
        }
        sqlite3_close(db);
        _exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    env.holder = pid;
    env.release = go[1];
    ASSERT_EQ(ok, 1) << "the other process could not run: " << sql;
}

void Release(Env& env) {
    if (env.release < 0) return;
    ::close(env.release);
    ::waitpid(env.holder, nullptr, 0);
    env.release = -1;
}

// Fills the file system the store is on, to the last byte.
void FillDisk(Env& env) {
    env.filler = env.dir / "filler";
    int fd = ::open(env.filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    std::string block(4096, 'f');
    for (size_t size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    ::close(fd);
}

// How a case must end.
enum class Outcome {
    SetAside,      // bad bytes: kept aside under its tag, a fresh store is used and saved
    LeftAlone,     // intact but unusable now: untouched, the run plays from memory
    SavesRetried,  // intact and open: saves fail while the condition lasts, then go through
    Untroubled,    // intact and open: saves go through
};

struct StoreFault {
    const char* name;
    enum Need { Nothing, NoRoot, SmallDisk } need;
    void (*make)(Env&);   // the store as found (default: an intact store)
    void (*apply)(Env&);  // the condition, after the store was made
    void (*undo)(Env&);   // the condition goes away
    Outcome outcome;
    const char* tag = "corrupt";                     // SetAside: part of the kept copy's name
    StoreProblem told = StoreProblem::SavesFailing;  // SavesRetried / LeftAlone: what StoreHealth hears
};

void PrintTo(const StoreFault& f, std::ostream* os) {
    *os << f.name;
}

void Corrupt(Env& env, const std::string& bytes) {
    WriteBytes(env.file, bytes);
}

const StoreFault kFaults[] = {
    // Bytes that are not a usable store.
    {"RandomBytes", StoreFault::Nothing,
     [](Env& e) {
         std::string bytes;
         for (int i = 0; i < 10000; ++i) bytes += static_cast<char>((i * 7919) % 251);
         Corrupt(e, bytes);
     },
     nullptr, nullptr, Outcome::SetAside},
    {"Truncated", StoreFault::Nothing,
     [](Env& e) {
         MakeRealStore(e.file);
         std::string bytes = ReadBytes(e.file);
         ASSERT_GT(bytes.size(), 8192u);
         Corrupt(e, bytes.substr(0, bytes.size() / 2));
     },
     nullptr, nullptr, Outcome::SetAside},
    {"HeaderOnly", StoreFault::Nothing,
     [](Env& e) {
         MakeRealStore(e.file);
         Corrupt(e, ReadBytes(e.file).substr(0, 60));
     },
     nullptr, nullptr, Outcome::SetAside},
    {"ScribbledPages", StoreFault::Nothing,
     [](Env& e) {
         MakeRealStore(e.file);
         std::string bytes = ReadBytes(e.file);
         for (size_t i = 4096 + 8; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(0xA5);
         Corrupt(e, bytes);
     },
     nullptr, nullptr, Outcome::SetAside},
    {"TextFile", StoreFault::Nothing, [](Env& e) { Corrupt(e, "Coin=5\nHint=3\n"); }, nullptr, nullptr,
     Outcome::SetAside},
    {"ForeignSqliteFile", StoreFault::Nothing,
     [](Env& e) {
         RunSql(e.file,
                "CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);");
     },
     nullptr, nullptr, Outcome::SetAside},
    {"WrongSchema", StoreFault::Nothing,
     [](Env& e) { RunSql(e.file, "CREATE TABLE prefs (k TEXT, v TEXT); PRAGMA user_version=1;"); }, nullptr,
     nullptr, Outcome::SetAside},
    {"NewerSchema", StoreFault::Nothing,
     [](Env& e) {
         MakeRealStore(e.file);
         RunSql(e.file, "PRAGMA journal_mode=DELETE; PRAGMA user_version=7;");
     },
     nullptr, nullptr, Outcome::SetAside, "v7"},

    // An intact store in surroundings that stop it being used for now.
    {"DirectoryInPlaceOfTheFile", StoreFault::Nothing,
     [](Env& e) {
         fs::create_directory(e.file);
         WriteBytes(e.file / "kept", "the player's own file");
     },
     nullptr, nullptr, Outcome::LeftAlone},
    {"DirectoryInPlaceOfTheLog", StoreFault::Nothing, nullptr,
     [](Env& e) { fs::create_directory(e.file.string() + "-wal"); },
     [](Env& e) { fs::remove(e.file.string() + "-wal"); }, Outcome::LeftAlone},
    {"DirectoryInPlaceOfTheLogIndex", StoreFault::Nothing, nullptr,
     [](Env& e) { fs::create_directory(e.file.string() + "-shm"); },
     [](Env& e) { fs::remove(e.file.string() + "-shm"); }, Outcome::SavesRetried},
    {"DirectoryInPlaceOfTheJournal", StoreFault::Nothing, nullptr,
     [](Env& e) { fs::create_directory(e.file.string() + "-journal"); },
     [](Env& e) { fs::remove(e.file.string() + "-journal"); }, Outcome::LeftAlone},
    {"UnreadableFile", StoreFault::NoRoot, nullptr, [](Env& e) { ::chmod(e.file.c_str(), 0); },
     [](Env& e) { ::chmod(e.file.c_str(), 0644); }, Outcome::LeftAlone},
    {"ReadOnlyFile", StoreFault::NoRoot, nullptr, [](Env& e) { ::chmod(e.file.c_str(), 0444); },
     [](Env& e) { ::chmod(e.file.c_str(), 0644); }, Outcome::SavesRetried},
    {"ReadOnlyFolder", StoreFault::NoRoot, nullptr, [](Env& e) { ::chmod(e.dir.c_str(), 0555); },
     [](Env& e) { ::chmod(e.dir.c_str(), 0755); }, Outcome::LeftAlone},
    // What a run over a read-only store leaves behind; SQLite takes empty ones as no log yet.
    {"SideFilesLeftReadOnly", StoreFault::NoRoot, nullptr,
     [](Env& e) {
         for (const char* s : {"-wal", "-shm"}) {
             const fs::path side = e.file.string() + s;
             WriteBytes(side, "");
             ::chmod(side.c_str(), 0444);
         }
     },
     nullptr, Outcome::Untroubled},
    {"WriteTransactionElsewhere", StoreFault::Nothing, nullptr,
     [](Env& e) { HoldElsewhere(e, "BEGIN IMMEDIATE; UPDATE prefs SET value = 'x' WHERE key = 'key0';"); },
     Release, Outcome::SavesRetried},
    {"ExclusiveLockElsewhere", StoreFault::Nothing, nullptr,
     [](Env& e) {
         HoldElsewhere(e, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;");
     },
     Release, Outcome::LeftAlone},
    {"ReadTransactionElsewhere", StoreFault::Nothing, nullptr,
     [](Env& e) { HoldElsewhere(e, "BEGIN; SELECT count(*) FROM prefs;"); }, Release, Outcome::Untroubled},
    // No byte may be written, as on a full disk: the log's index cannot be made.
    {"FileSizeLimit", StoreFault::Nothing, nullptr,
     [](Env& e) {
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit lim{};
         ::getrlimit(RLIMIT_FSIZE, &lim);
         e.fileLimit = lim.rlim_cur;
         lim.rlim_cur = 0;
         ::setrlimit(RLIMIT_FSIZE, &lim);
     },
     [](Env& e) {
         rlimit lim{};
         ::getrlimit(RLIMIT_FSIZE, &lim);
         lim.rlim_cur = e.fileLimit;
         ::setrlimit(RLIMIT_FSIZE, &lim);
     },
     Outcome::LeftAlone},
    {"DiskFullAtStart", StoreFault::SmallDisk, nullptr, FillDisk, [](Env& e) { fs::remove(e.filler); },
     Outcome::LeftAlone},
    // Filled once the store is open: see the case's run below.
    {"DiskFullDuringPlay", StoreFault::SmallDisk, nullptr, nullptr, [](Env& e) { fs::remove(e.filler); },
     Outcome::SavesRetried, "", StoreProblem::StorageFull},
};

std::vector<fs::path> AsideFiles(const Env& env) {
    std::vector<fs::path> out;
    const std::string prefix = env.file.filename().string() + ".";
    for (const auto& e : fs::directory_iterator(env.dir)) {
        std::string n = e.path().filename().string();
        if (n.rfind(prefix, 0) == 0 && n.find("-wal") == std::string::npos &&
            n.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

// The case itself, in the child; gtest's failures print as they happen, the exit status tells the parent.
void RunCase(const StoreFault& c, Env& env) {
    std::vector<std::string> warnings, errors;
    auto oldSink = Log::SetSink([&](Log::Level level, const std::string& line) {
        if (level == Log::Level::Warning) warnings.push_back(line);
        if (level == Log::Level::Error) errors.push_back(line);
    });
    std::vector<StoreProblem> told;
    StoreHealth::Reset();
    auto listening = StoreHealth::OnProblem.Subscribe([&](StoreProblem p) { told.push_back(p); });

    if (c.make) {
        c.make(env);
    } else {
        MakeRealStore(env.file);
    }
    if (::testing::Test::HasFatalFailure()) return;
    const bool intact = c.outcome != Outcome::SetAside;
    const std::string found = fs::is_regular_file(env.file) ? ReadBytes(env.file) : std::string();
    if (c.apply) c.apply(env);
    if (::testing::Test::HasFatalFailure()) return;
    warnings.clear();
    errors.clear();

    Preferences p;
    const bool opened = p.Open(env.file);
    if (c.outcome == Outcome::SavesRetried && c.told == StoreProblem::StorageFull) FillDisk(env);
    const size_t seen = p.Snapshot().size();
    // Two saves while the condition lasts: one failure may be a passing lock, two are told.
    p.SetString("key1", kChanged);
    const bool save1 = p.Save();
    p.SetString("key2", kChanged);
    const bool save2 = p.Save();
    const std::vector<StoreProblem> toldWhileItLasted = told;
    const std::vector<std::string> warned = warnings, failed = errors;
    if (c.undo) c.undo(env);
    Release(env);
    p.SetString("key3", kChanged);
    const bool save3 = p.Save();
    const bool stillTold = !StoreHealth::Current().empty();
    p.Close();

    const std::string context =
        std::string(c.name) + "; warnings:" + Joined(warned) + "; errors:" + Joined(failed);
    switch (c.outcome) {
        case Outcome::SetAside: {
            EXPECT_TRUE(opened) << context;
            EXPECT_EQ(seen, 0u) << context;
            ASSERT_EQ(warned.size(), 1u) << context;
            EXPECT_NE(warned[0].find(env.file.filename().string()), std::string::npos) << warned[0];
            auto aside = AsideFiles(env);
            ASSERT_EQ(aside.size(), 1u) << context;
            EXPECT_NE(aside[0].filename().string().find(std::string(".") + c.tag + "-"), std::string::npos)
                << aside[0];
            EXPECT_TRUE(ReadBytes(aside[0]) == found) << "the kept copy differs from the file found";
            EXPECT_TRUE(save1 && save2 && save3) << context;
            EXPECT_TRUE(toldWhileItLasted.empty()) << context;
            break;
        }
        case Outcome::LeftAlone:
            EXPECT_FALSE(opened) << context;
            EXPECT_EQ(seen, 0u) << "values of a store that is not used";
            ASSERT_EQ(warned.size(), 1u) << context;
            EXPECT_NE(warned[0].find("memory"), std::string::npos) << warned[0];
            EXPECT_TRUE(failed.empty()) << context;
            // The run cannot reach its store, so the player must hear that progress is not kept.
            EXPECT_EQ(toldWhileItLasted, std::vector<StoreProblem>{c.told}) << context;
            break;
        case Outcome::SavesRetried:
            EXPECT_TRUE(opened) << context;
            EXPECT_EQ(seen, static_cast<size_t>(kKeys)) << context;
            EXPECT_FALSE(save1) << context;
            EXPECT_FALSE(save2) << context;
            EXPECT_FALSE(failed.empty()) << "a failed save must be logged; " << context;
            EXPECT_EQ(toldWhileItLasted, std::vector<StoreProblem>{c.told}) << context;
            EXPECT_TRUE(save3) << "the save after the condition went must go through; " << context;
            EXPECT_FALSE(stillTold) << "the save that went through resolves what was told";
            break;
        case Outcome::Untroubled:
            EXPECT_TRUE(opened) << context;
            EXPECT_EQ(seen, static_cast<size_t>(kKeys)) << context;
            EXPECT_TRUE(save1 && save2 && save3) << context;
            EXPECT_TRUE(failed.empty()) << context;
            EXPECT_TRUE(toldWhileItLasted.empty()) << context;
            break;
    }
    if (intact) {
        EXPECT_TRUE(AsideFiles(env).empty()) << "an intact store was set aside; " << context;
        if (!found.empty() && c.outcome == Outcome::LeftAlone) {
            EXPECT_TRUE(ReadBytes(env.file) == found) << "the store left alone was changed";
        }
    }
    if (c.make && intact) {
        // A folder in place of the store is the player's: still there, with what it held.
        EXPECT_EQ(ReadBytes(env.file / "kept"), "the player's own file");
        return;
    }

    // The next launch, with the condition gone: the intact store holds every value it had, and
    // what this run saved once it could.
    Preferences again;
    ASSERT_TRUE(again.Open(env.file)) << context;
    const bool saved = c.outcome != Outcome::LeftAlone;
    if (intact) {
        EXPECT_EQ(again.GetString("key0"), Original(0)) << "a value was lost";
        EXPECT_EQ(again.GetString("key299"), Original(299)) << "a value was lost";
        EXPECT_EQ(again.Snapshot().size(), static_cast<size_t>(kKeys)) << context;
    } else {
        EXPECT_EQ(AsideFiles(env).size(), 1u) << "set aside more than once";
    }
    for (const char* key : {"key1", "key2", "key3"}) {
        if (saved) {
            EXPECT_EQ(again.GetString(key), kChanged) << key << "; " << context;
        } else {
            // A run that began from an empty store must not write over the player's.
            EXPECT_EQ(again.GetString(key), Original(key[3] - '0')) << key << "; " << context;
        }
    }
    Log::SetSink(std::move(oldSink));
}

// Gives up root for the child: owner permission bits apply to it as they do to a player.
bool DropRoot(const Env& env, std::string& why) {
    if (::geteuid() != 0) return true;
    const uid_t nobody = 65534;
    for (const auto& e : fs::recursive_directory_iterator(env.dir))
        ::lchown(e.path().c_str(), nobody, nobody);
    if (::chown(env.dir.c_str(), nobody, nobody) != 0 || ::setgroups(0, nullptr) != 0 ||
        ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
        why = "cannot give up root to run with permission bits";
        return false;
    }
    return true;
}

bool WriteFile(const char* path, const std::string& text) {
    int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A private mount namespace with a 256 kB file system over the case's folder.
bool MountSmallDisk(const Env& env, std::string& why) {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            why = "no private mount namespace here (unshare refused)";
            return false;
        }
        WriteFile("/proc/self/setgroups", "deny");
        if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            why = "cannot map the user into the namespace";
            return false;
        }
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("wg-small", env.dir.c_str(), "tmpfs", 0, "size=256k") != 0) {
        why = "cannot mount a small tmpfs here";
        return false;
    }
    return true;
}

class StoreFileTable : public ::testing::TestWithParam<StoreFault> {
protected:
    void SetUp() override {
        std::string name = GetParam().name;
        env.dir = fs::temp_directory_path() / ("wg_store_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(env.dir);
        fs::create_directories(env.dir);
        env.file = env.dir / "preferences.sqlite";
    }
    void TearDown() override {
        ::chmod(env.dir.c_str(), 0755);
        std::error_code ec;
        fs::remove_all(env.dir, ec);
    }
    Env env;
};

TEST_P(StoreFileTable, OnlyABadStoreIsSetAsideAndFailedSavesAreRetried) {
    const StoreFault& c = GetParam();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        std::string why;
        bool ready = true;
        if (c.need == StoreFault::SmallDisk) ready = MountSmallDisk(env, why);
        if (ready && c.need == StoreFault::NoRoot) ready = DropRoot(env, why);
        if (!ready) {
            (void)!::write(report[1], why.data(), why.size());
            std::fflush(nullptr);
            _exit(kSkip);
        }
        RunCase(c, env);
        Release(env);
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(report[1]);
    std::string why;
    char buffer[256];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        why.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the case's process died (signal " << WTERMSIG(status) << ")";
    if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << why;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the case failed: see the lines above";
}

INSTANTIATE_TEST_SUITE_P(Files, StoreFileTable, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
