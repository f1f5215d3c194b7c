#include "engine/prefs/Preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/StoreHealth.h"
#include "engine/prefs/StoreSync.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bumped whenever the table layout changes; Migrate() brings older files up to it. A file
// with a higher number comes from a newer build and is kept aside rather than rewritten.
constexpr int kSchemaVersion = 1;
// One process owns the file; a short wait only covers a stray second instance.
constexpr int kBusyTimeoutMs = 500;

// Stored next to each value so that a float that happens to be whole never reads back as an int.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Finalizes on every path out of a function.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        prepared = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
        if (!prepared) rc = sqlite3_errcode(db);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return prepared; }
    int Step() { return rc = sqlite3_step(stmt); }
    int Code() const { return rc; }
    sqlite3_stmt* get() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
    bool prepared = false;
    int rc = SQLITE_OK;
};

std::string ColumnString(sqlite3_stmt* stmt, int col) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

// Only these say the bytes themselves are bad. Every other failure (no permission, a full
// disk, a lock, a journal path taken by a folder) is about the surroundings, and moving the
// file aside for it would hide the player's data behind a fresh store.
bool IsCorruption(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// SQLite keeps a transaction's pages in these beside the main file; they belong with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Saves fail once in a while (a lock held by a stray copy); the player is told only when they
// keep failing.
constexpr int kFailuresBeforeReport = 2;

// A run whose store was read-only leaves its side files without a write bit, and every later
// save would fail on them. They are ours to mend: only regular files of this user get the bit
// back; anything else (a link, another user's file) is left for the failing save to report.
void RepairSideFiles(const fs::path& file) {
    for (const char* suffix : kCompanions) {
        const std::string side = file.string() + suffix;
        struct stat st {};
        if (::lstat(side.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_uid != ::geteuid() || (st.st_mode & S_IWUSR) != 0) continue;
        if (::chmod(side.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0)
            Log::Warning("prefs: " + Quote(side) + " was left read-only; gave it back its write permission");
        else
            Log::Warning("prefs: " + Quote(side) + " is read-only and could not be made writable");
    }
}

// Renames the file (and its journal files) to `<name>.<tag>-<time>[-n]`, never replacing an
// earlier one. Returns the new name, or nothing when the rename failed.
std::optional<fs::path> MoveAside(const fs::path& file, const std::string& tag) {
    std::string base = file.string() + "." + tag + "-" + Timestamp();
    fs::path target = base;
    for (int n = 2;
         Exists(target) || Exists(target.string() + "-wal") || Exists(target.string() + "-journal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("prefs: could not move " + Quote(file) + " aside: " + ec.message());
        return std::nullopt;
    }
    for (const char* suffix : kCompanions) {
        fs::path from = file.string() + suffix;
        if (!Exists(from)) continue;
        fs::rename(from, target.string() + suffix, ec);
        if (ec) Log::Warning("prefs: could not move " + Quote(from) + " aside: " + ec.message());
    }
    return target;
}

// Brings a file from an older layout up to kSchemaVersion, inside the caller's transaction.
// No older layouts exist yet; each future change adds a case here.
bool Migrate(sqlite3* /*db*/, int fromVersion, std::string& error) {
    for (int v = fromVersion; v < kSchemaVersion; ++v) {
        switch (v) {
            default:
                error = "no migration from version " + std::to_string(v);
                return false;
        }
    }
    return true;
}

}  // namespace

struct Preferences::Impl {
    // Bad: damaged, moved aside. Failed: unusable for now, left as it is.
    enum class Status { Ok, Bad, Newer, Failed };
    struct Attempt {
        Status status = Status::Ok;
        std::string reason;
        int version = 0;
    };

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    fs::path path;
    std::map<std::string, Value> values;
    // Changes since the last successful save: a value to write, or nothing for a delete.
    std::map<std::string, std::optional<Value>> pending;
    bool clearAll = false;
    long long commits = 0;
    // Saves failed since the last one that went through; a file that could not be opened
    // fails every save, since nothing the session does will reach it.
    int failuresInRow = 0;
    bool openFailed = false;
    int lastRc = SQLITE_OK;

    // One per open Batch: what the store held when it began, for a scope left by an exception.
    struct Frame {
        std::map<std::string, Value> values;
        std::map<std::string, std::optional<Value>> pending;
        bool clearAll = false;
        bool saveRequested = false;
    };
    std::vector<Frame> frames;
    bool saveRequested = false;  // a Save() inside the open batches

    ~Impl() { CloseDb(); }

    void CloseDb() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        upsert = erase = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool Exec(const char* sql, std::string& error) {
        char* msg = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
        lastRc = rc;
        if (rc != SQLITE_OK) {
            error = msg ? msg : sqlite3_errstr(rc);
            sqlite3_free(msg);
            return false;
        }
        return true;
    }

    Attempt Fail(Status status, std::string reason) {
        CloseDb();
        return {status, std::move(reason), 0};
    }
    // An SQLite error: the file is set aside only when SQLite says its bytes are bad.
    Attempt FailSql(const std::string& reason, int rc) {
        return Fail(IsCorruption(rc) ? Status::Bad : Status::Failed, reason);
    }

    Attempt TryOpen(const fs::path& file) {
        int rc =
            sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return FailSql("cannot open: " + Error(), rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // The first read of the file: bytes that are not a database fail here.
        int objects = 0;
        {
            Statement s(db, "SELECT count(*) FROM sqlite_master");
            if (!s.Ok() || s.Step() != SQLITE_ROW) return FailSql("unreadable: " + Error(), s.Code());
            objects = sqlite3_column_int(s.get(), 0);
        }
        {
            Statement s(db, "PRAGMA quick_check");
            if (!s.Ok() || s.Step() != SQLITE_ROW) return FailSql("check failed: " + Error(), s.Code());
            std::string verdict = ColumnString(s.get(), 0);
            if (verdict != "ok") {
                for (char& c : verdict) {
                    if (c == '\n') c = ' ';
                }
                if (verdict.size() > 200) verdict = verdict.substr(0, 200) + "...";
                return Fail(Status::Bad, "damaged: " + verdict);
            }
        }
        int version = 0;
        {
            Statement s(db, "PRAGMA user_version");
            if (!s.Ok() || s.Step() != SQLITE_ROW) return FailSql("unreadable: " + Error(), s.Code());
            version = sqlite3_column_int(s.get(), 0);
        }
        if (version > kSchemaVersion) {
            Attempt a = Fail(Status::Newer, "written by a newer version (" + std::to_string(version) + ")");
            a.version = version;
            return a;
        }
        if (version == 0 && objects != 0) {
            return Fail(Status::Bad,
                        "not a preferences store (" + std::to_string(objects) + " unknown schema objects)");
        }
        if (version < 0) return Fail(Status::Bad, "bad version " + std::to_string(version));

        // Nothing is written before this point, so a file kept aside has exactly the bytes it was found with.
        if (version == kSchemaVersion && !HasCurrentLayout())
            return Fail(Status::Bad, "has an unexpected layout");

        if (sqlite3_db_readonly(db, "main") == 1) {
            Log::Warning("prefs: " + Quote(file) + " is read-only; saves fail until it can be written");
        } else {
            // WAL: a commit is a single append to the log, and on the next open only log frames that
            // end in a complete, checksummed commit are used, so a kill mid-save leaves the previous
            // save intact. FULL syncs the log on each commit so a save also survives power loss.
            // The browser's in-memory file system takes WAL too (its -shm is a plain file there),
            // and IndexedDB keeps the -wal file with the rest of /data.
            Statement s(db, "PRAGMA journal_mode=WAL");
            std::string mode = s.Ok() && s.Step() == SQLITE_ROW ? ColumnString(s.get(), 0) : Error();
            if (mode != "wal") {
                // The rollback journal is just as safe, only slower; keep going with it.
                Log::Warning("prefs: write-ahead log unavailable for " + Quote(file) + " (" + mode + ")");
            }
        }
        std::string error;
        if (!Exec("PRAGMA synchronous=FULL", error)) return Fail(Status::Failed, error);

        if (version < kSchemaVersion) {
            if (!Exec("BEGIN IMMEDIATE", error)) return Fail(Status::Failed, "cannot start: " + error);
            bool ok = version == 0 ? Exec(
                                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER "
                                         "NOT NULL, value) WITHOUT ROWID",
                                         error)
                                   : Migrate(db, version, error);
            std::string setVersion = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
            ok = ok && Exec(setVersion.c_str(), error) && Exec("COMMIT", error);
            if (!ok) {
                std::string ignored;
                Exec("ROLLBACK", ignored);
                return Fail(Status::Failed, "cannot set up: " + error);
            }
        }

        if (version < kSchemaVersion && !HasCurrentLayout()) {
            return Fail(Status::Bad, "has an unexpected layout after migration");
        }

        if (!Prepare()) return Fail(Status::Failed, "cannot prepare: " + Error());

        values.clear();
        Statement s(db, "SELECT key, type, value FROM prefs");
        while (s.Ok() && s.Step() == SQLITE_ROW) {
            std::string key = ColumnString(s.get(), 0);
            int type = sqlite3_column_int(s.get(), 1);
            int stored = sqlite3_column_type(s.get(), 2);
            if (type == static_cast<int>(Kind::Int) && stored == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(s.get(), 2);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    values.emplace(key, static_cast<int>(v));
                    continue;
                }
            } else if (type == static_cast<int>(Kind::Float) && stored == SQLITE_FLOAT) {
                values.emplace(key, static_cast<float>(sqlite3_column_double(s.get(), 2)));
                continue;
            } else if (type == static_cast<int>(Kind::String) && stored == SQLITE_TEXT) {
                values.emplace(key, ColumnString(s.get(), 2));
                continue;
            }
            Log::Warning("prefs: ignoring malformed stored value for '" + Log::Escape(key, 64) + "'");
        }
        if (s.Code() != SQLITE_DONE) return FailSql("unreadable values: " + Error(), s.Code());
        return {};
    }

    bool Prepare() {
        return sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                                  -1, &upsert, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
    }

    // A connection that found the file read-only (or its log index unwritable) stays read-only
    // for good, and SQLite shares that log index with every connection of the process to the
    // file, and makes side files with the file's mode. So a save after one failed so closes the connection
    // and opens it afresh: once the file can be written again, that save goes through. The values in memory
    // are kept; nothing is read back. False when no connection to our store could be made (tried again next
    // save).
    bool NeedsReconnect() const {
        return !db || sqlite3_db_readonly(db, "main") == 1 || (lastRc & 0xff) == SQLITE_READONLY;
    }
    bool Reconnect() {
        CloseDb();
        // The read-only run made its side files with the file's own read-only mode.
        RepairSideFiles(path);
        if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            CloseDb();
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        std::string error;
        if (sqlite3_db_readonly(db, "main") != 1) Exec("PRAGMA journal_mode=WAL", error);
        if (!Exec("PRAGMA synchronous=FULL", error) || !HasCurrentLayout() || !Prepare()) {
            CloseDb();
            return false;
        }
        return true;
    }

    bool HasCurrentLayout() {
        Statement s(db, "PRAGMA table_info(prefs)");
        std::string columns;
        while (s.Ok() && s.Step() == SQLITE_ROW) columns += ColumnString(s.get(), 1) + ",";
        return columns == "key,type,value,";
    }

    bool WriteEntry(const std::string& key, const std::optional<Value>& value) {
        sqlite3_stmt* stmt = value ? upsert : erase;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
            if (auto* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const auto& str = std::get<std::string>(*value);
                sqlite3_bind_text(stmt, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        lastRc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        return rc == SQLITE_DONE;
    }

    // Said once a save has failed twice in a row; a full disk is named as such.
    void SaveFailed(int rc) {
        if (++failuresInRow < kFailuresBeforeReport) return;
        StoreHealth::Report((rc & 0xff) == SQLITE_FULL ? StoreProblem::StorageFull
                                                       : StoreProblem::SavesFailing);
    }
    void SaveWentThrough() {
        if (failuresInRow == 0) return;
        failuresInRow = 0;
        StoreHealth::Resolved(StoreProblem::SavesFailing);
        StoreHealth::Resolved(StoreProblem::StorageFull);
    }

    bool Commit() {
        if (pending.empty() && !clearAll) return true;
        if (!db && path.empty()) {
            pending.clear();
            clearAll = false;
            if (openFailed) SaveFailed(SQLITE_CANTOPEN);
            return true;
        }
        if (NeedsReconnect() && !Reconnect()) {
            Log::Error("prefs: could not save " + Quote(path) + ": it cannot be opened for writing now" +
                       "; changes kept for the next save");
            SaveFailed(SQLITE_CANTOPEN);
            return false;
        }
        std::string error;
        bool ok = Exec("BEGIN IMMEDIATE", error);
        if (ok && clearAll) ok = Exec("DELETE FROM prefs", error);
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            ok = WriteEntry(it->first, it->second);
            if (!ok) error = Error();
        }
        ok = ok && Exec("COMMIT", error);
        if (!ok) {
            const int rc = lastRc;  // the failure's, before the rollback's own
            if (!sqlite3_get_autocommit(db)) {
                std::string ignored;
                Exec("ROLLBACK", ignored);
            }
            Log::Error("prefs: could not save " + Quote(path) + ": " + error +
                       "; changes kept for the next save");
            SaveFailed(rc);
            return false;
        }
        pending.clear();
        clearAll = false;
        ++commits;
        SaveWentThrough();
        StoreSync::AfterCommit();
        return true;
    }

    void Set(const std::string& key, Value value) {
        values[key] = value;
        pending[key] = std::move(value);
    }

    template <typename T>
    const T* Find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }
};

static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(Kind::Int), Preferences::Value>, int>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(Kind::Float), Preferences::Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(Kind::String), Preferences::Value>,
                             std::string>);

Preferences::Preferences() : impl(std::make_unique<Impl>()) {}
Preferences::~Preferences() = default;

bool Preferences::Open(const fs::path& file) {
    Close();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("prefs: cannot create the folder for " + Quote(file) + ": " + ec.message() +
                   "; keeping preferences in memory");
        impl->openFailed = true;
        return false;
    }
    RepairSideFiles(file);
    // Two tries: the file as found, then a fresh one once a bad file has been moved aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Impl::Attempt a = impl->TryOpen(file);
        if (a.status == Impl::Status::Ok) {
            impl->path = file;
            return true;
        }
        if (a.status == Impl::Status::Failed && attempt == 0 && Exists(file)) {
            Log::Warning("prefs: cannot use " + Quote(file) + " for now (" + a.reason +
                         "); running from memory, changes will not be saved and the file is left as it is");
            break;
        }
        if (a.status == Impl::Status::Failed || attempt == 1) {
            Log::Error("prefs: cannot open " + Quote(file) + ": " + a.reason +
                       "; keeping preferences in memory");
            break;
        }
        std::string tag = a.status == Impl::Status::Newer ? "v" + std::to_string(a.version) : "corrupt";
        auto aside = MoveAside(file, tag);
        if (!aside) break;
        Log::Warning("prefs: " + Quote(file) + " " + a.reason + "; kept it as " + Quote(*aside) +
                     " and started a fresh store");
    }
    impl->values.clear();
    impl->openFailed = true;
    return false;
}

void Preferences::Close() {
    impl->CloseDb();
    impl->path.clear();
    impl->values.clear();
    impl->pending.clear();
    impl->clearAll = false;
    impl->frames.clear();
    impl->saveRequested = false;
    impl->commits = 0;
    impl->failuresInRow = 0;
    impl->openFailed = false;
}

const fs::path& Preferences::FilePath() const {
    return impl->path;
}

std::optional<Preferences::Value> Preferences::GetValue(const std::string& key) const {
    auto it = impl->values.find(key);
    if (it == impl->values.end()) return std::nullopt;
    return it->second;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const int* v = impl->Find<int>(key);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = impl->Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = impl->Find<std::string>(key);
    return v ? *v : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    impl->Set(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    // SQLite stores NaN as NULL, which would come back as a malformed value.
    if (std::isnan(value)) {
        Log::Warning("prefs: ignoring NaN for '" + key + "'");
        return;
    }
    impl->Set(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    impl->Set(key, value);
}

bool Preferences::HasKey(const std::string& key) const {
    return impl->values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    impl->values.erase(key);
    impl->pending[key] = std::nullopt;
}

void Preferences::DeleteAll() {
    impl->values.clear();
    impl->pending.clear();
    impl->clearAll = true;
}

bool Preferences::Save() {
    if (!impl->frames.empty()) {
        impl->saveRequested = true;
        return true;
    }
    return impl->Commit();
}

long long Preferences::CommitCount() const {
    return impl->commits;
}

Preferences::Batch::Batch(Preferences& prefs) : prefs(prefs), exceptionsAtStart(std::uncaught_exceptions()) {
    prefs.BeginBatch();
}

Preferences::Batch::~Batch() {
    prefs.EndBatch(std::uncaught_exceptions() > exceptionsAtStart);
}

void Preferences::BeginBatch() {
    impl->frames.push_back({impl->values, impl->pending, impl->clearAll, impl->saveRequested});
}

void Preferences::EndBatch(bool unwinding) {
    // A Close() inside the scope already dropped everything.
    if (impl->frames.empty()) return;
    Impl::Frame frame = std::move(impl->frames.back());
    impl->frames.pop_back();
    if (unwinding) {
        // Half an action must not reach the file, now or with a later save.
        impl->values = std::move(frame.values);
        impl->pending = std::move(frame.pending);
        impl->clearAll = frame.clearAll;
        impl->saveRequested = frame.saveRequested;
        Log::Error("prefs: an action stopped with an error; its changes were dropped");
    }
    if (impl->frames.empty() && impl->saveRequested) {
        impl->saveRequested = false;
        impl->Commit();
    }
}

std::map<std::string, Preferences::Value> Preferences::Snapshot() const {
    return impl->values;
}

namespace {
std::unique_ptr<Preferences>& GlobalSlot() {
    static std::unique_ptr<Preferences> slot = std::make_unique<Preferences>();
    return slot;
}
}  // namespace

Preferences& Preferences::Global() {
    return *GlobalSlot();
}

std::unique_ptr<Preferences> Preferences::SetGlobal(std::unique_ptr<Preferences> prefs) {
    if (!prefs) prefs = std::make_unique<Preferences>();
    std::swap(GlobalSlot(), prefs);
    return prefs;
}

}  // namespace engine
