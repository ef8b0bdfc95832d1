#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefsValue.h"

class PrefsDatabase;

// The saved game state: 32-bit ints, 32-bit floats and strings by key (compared exactly). Reads
// come from a copy in memory that this object keeps equal to what it has written to its file, so
// they cost no I/O; every write is committed to the file before it returns. A key that holds
// another kind than the one asked for reads as absent. Main thread only.
//
// Another store object or process on the same file is safe (WAL, busy timeout): it sees this one's
// writes when it opens the file, not later; for each key the last write wins in the file.
class PrefsStore {
public:
    using WriteObserver =
        std::function<void(std::string_view op, std::string_view key, std::string_view value)>;

    static constexpr std::string_view fileName = "prefs.sqlite";

    // Never fails: a file that is not a usable store is moved aside (warning) and replaced by a
    // new one holding the old entries whose checksums verify; a file that cannot be written is
    // read (error: every write then fails); when no file can be used at all (error), the store
    // lives in memory for this run.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<PrefsStore> OpenInMemory();
    // For tools that only look: opens an existing store for reading, never creating, changing or
    // moving a file; null with the reason in `error` when the file is missing or not a store.
    static std::unique_ptr<PrefsStore> OpenForReading(const std::filesystem::path& file,
                                                      std::string& error);
    // $XDG_DATA_HOME/isle, else $HOME/.local/share/isle, else isle under the working directory.
    static std::filesystem::path DefaultDirectory();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();

    int GetInt(std::string_view key) const { return GetInt(key, 0); }
    int GetInt(std::string_view key, int def) const;
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view def) const;
    bool HasKey(std::string_view key) const;

    // Writes return false (and log an error) when the file refused them; the value read back
    // then stays what the file holds.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Makes every write so far survive a crash of the system, not only of the game.
    bool Flush();

    // For tools: one key of any kind, and every entry sorted by key.
    std::optional<PrefsValue> Find(std::string_view key) const;
    std::vector<PrefsEntry> Entries() const;
    // False for a store in memory, including the fallback when the file could not be used.
    bool IsPersistent() const { return database != nullptr; }
    // True when the file could only be opened for reading: reads work, every write fails.
    bool IsReadOnly() const { return readOnly; }

    // Called after each write that took effect, with op "SetInt", "SetFloat", "SetString",
    // "DeleteKey", "DeleteAll" or "Flush" and the value as FormatPrefsValue writes it.
    void SetWriteObserver(WriteObserver observer);

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    PrefsStore(std::unique_ptr<PrefsDatabase> database, std::vector<PrefsEntry> entries);
    template <typename T>
    const T* Lookup(std::string_view key) const;
    template <typename T, typename V>
    void Remember(std::string_view key, V value);
    bool Refused(std::string_view key);
    void Notify(std::string_view op, std::string_view key, std::string_view value);

    std::unique_ptr<PrefsDatabase> database;
    std::unordered_map<std::string, PrefsValue, KeyHash, std::equal_to<>> values;
    WriteObserver observer;
    bool readOnly = false;
};
