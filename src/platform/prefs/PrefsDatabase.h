#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

// The SQLite connection behind a store file. Opening checks the file is a store (or makes an empty
// file one) and reads every entry once; writes run through statements prepared once, each in its
// own transaction, committed before the call returns.
class PrefsDatabase {
public:
    enum class Status {
        Ok,
        NotAStore,   // the file is there but is not a usable store: garbage, foreign or damaged
        CannotOpen,  // the file cannot be opened or created at all
    };

    struct Opened {
        Status status = Status::CannotOpen;
        std::string reason;  // why, when not Ok; why writing is impossible, when read-only
        std::unique_ptr<PrefsDatabase> database;
        std::vector<PrefsEntry> entries;  // what the file holds
        bool readOnly = false;            // opened for reading only: every write fails
    };

    // Opens for reading and writing; when writing is impossible (a read-only medium or file, a
    // full disk, no room for WAL's shared memory) the file is opened for reading only.
    static Opened Open(const std::filesystem::path& file);
    // Opens for reading only, never creating, changing or moving anything.
    static Opened OpenForReading(const std::filesystem::path& file);
    // The entries of a file set aside as damaged whose checksums still verify, read without
    // changing it; `total` is how many entries could be read at all.
    static std::vector<PrefsEntry> Salvage(const std::filesystem::path& file, size_t& total);

    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase();

    bool UpsertInt(std::string_view key, int value);
    bool UpsertFloat(std::string_view key, float value);
    bool UpsertString(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Copies the write-ahead log into the file and syncs it. False when another connection kept
    // it from finishing within the busy timeout; the writes are still committed.
    bool Checkpoint();

    // SQLite's message for the last failure on this connection.
    std::string LastError() const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    explicit PrefsDatabase(sqlite3* db);
    static Opened OpenWritable(const std::filesystem::path& file);
    static Opened OpenReadOnly(const std::filesystem::path& file, bool immutable);
    // Inside the opening transaction: the layout, the file's integrity and its entries.
    Opened CheckAndRead(bool writable);
    bool Prepare();
    void BindKey(sqlite3_stmt* statement, std::string_view key);
    bool Upsert(std::string_view key, const PrefsValue& value);
    bool Run(sqlite3_stmt* statement);

    std::unique_ptr<sqlite3, Closer> db;
    Statement upsert;
    Statement deleteKey;
    Statement deleteAll;
};
