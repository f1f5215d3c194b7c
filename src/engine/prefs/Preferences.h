// The player's key-value store of ints, floats and strings, kept in one SQLite file.
// Changes live in memory until Save(), which writes them all in one transaction.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    Preferences();  // an in-memory store with no file (Save() keeps values, writes nothing)
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Groups the writes of one player action (a win, a purchase, a claim) into one transaction.
    // Inside a scope Save() only marks the store dirty; the outermost scope writes everything
    // with one commit as it ends. A scope left by an exception drops the changes made inside
    // it (values read as before it began), so the file never holds half an action.
    class Batch {
    public:
        explicit Batch(Preferences& prefs = Preferences::Global());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& prefs;
        int exceptionsAtStart;
    };

    // Opens (or creates) the store file. Its own side files (-wal, -shm, -journal) that an
    // earlier run left without a write bit get it back first. A file that really is damaged (SQLite reports
    // it corrupt or not a database, its integrity check fails, or it holds something else) is moved aside
    // (renamed, never deleted), logged, and a fresh store is used. A file that cannot be used for now (no
    // permission, a full disk, a lock, a journal path taken) is left untouched and the store runs from memory
    // with a warning. Returns false whenever the store lives in memory. Whatever the store held before is
    // replaced by the file's values.
    bool Open(const std::filesystem::path& file);
    // Drops unsaved changes; the store is then empty and in memory.
    void Close();
    const std::filesystem::path& FilePath() const;

    // The stored value whatever its type; none when absent.
    std::optional<Value> GetValue(const std::string& key) const;
    // A value stored under another type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes every change since the last save in one transaction. False (and logged) on failure;
    // the changes then stay pending for the next save. Inside a Batch it only marks the store
    // dirty and returns true; the batch's end does the write. Saves that keep failing (two in a
    // row, or any save of a file that could not be opened) are reported to StoreHealth, as
    // StorageFull when the disk is full, and resolved by the next save that goes through.
    bool Save();
    // Transactions committed to the file since it was opened (diagnostics and tests).
    long long CommitCount() const;

    // Every current value (saved or not), for the script runner's `prefs` dump.
    std::map<std::string, Value> Snapshot() const;

    // The store the game uses; the program opens it at start-up, tests may swap it.
    static Preferences& Global();
    // Replaces the global store (tests); returns the previous one.
    static std::unique_ptr<Preferences> SetGlobal(std::unique_ptr<Preferences> prefs);

private:
    void BeginBatch();
    void EndBatch(bool unwinding);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
