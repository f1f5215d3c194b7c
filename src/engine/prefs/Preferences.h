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

    // Opens (or creates) the store file. A file that cannot be opened or read as a store is
    // moved aside (renamed, never deleted), logged, and a fresh store is used. Returns false
    // only when not even a fresh file could be made; the store then lives in memory.
    // Whatever the store held before (saved or not) is replaced by the file's values.
    bool Open(const std::filesystem::path& file);
    // Drops unsaved changes; the store is then empty and in memory.
    void Close();
    const std::filesystem::path& FilePath() const;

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
    // the changes then stay pending for the next save.
    bool Save();

    // Every current value (saved or not), for the script runner's `prefs` dump.
    std::map<std::string, Value> Snapshot() const;

    // The store the game uses; the program opens it at start-up, tests may swap it.
    static Preferences& Global();
    // Replaces the global store (tests); returns the previous one.
    static std::unique_ptr<Preferences> SetGlobal(std::unique_ptr<Preferences> prefs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
