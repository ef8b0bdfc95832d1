#pragma once

#include <sqlite3.h>

// The layout of a store file and the statements run on it. The benchmark's raw-SQLite reference
// uses the same text, so the two write paths differ only by what the store adds.
struct PrefsSchema {
    // "ISLE": tells a store from some other program's SQLite file, which is never taken as empty.
    static constexpr int applicationId = 0x49534C45;
    // 2 added the per-entry checksum; a version 1 file gains it when it is opened.
    static constexpr int version = 2;

    // Main thread only, so SQLite's own mutexes would be pure overhead.
    static constexpr int openFlags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // For a file that cannot be written (a read-only medium, a full disk): URI names let the last
    // try open it as immutable, which needs no shared-memory file beside it.
    static constexpr int readOnlyFlags =
        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    // How long a write waits for another process holding the file's write lock.
    static constexpr int busyTimeoutMs = 2000;

    // The kind column holds PrefsKind's order: 0 int, 1 float, 2 string. SQLite has no NaN, so a
    // NaN float is stored as NULL. The value column has no type, so SQLite keeps what it is given.
    // `sum` is the entry's checksum (PrefsChecksum): SQLite checks its pages, not what is in them,
    // so a changed byte in a key or value would otherwise be read as the truth.
    static constexpr const char* createTable =
        "CREATE TABLE prefs (\n"
        "    key TEXT PRIMARY KEY NOT NULL,\n"
        "    kind INTEGER NOT NULL,\n"
        "    value,\n"
        "    sum INTEGER NOT NULL,\n"
        "    CHECK (kind = 0 AND typeof(value) = 'integer'\n"
        "               AND value BETWEEN -2147483648 AND 2147483647\n"
        "           OR kind = 1 AND typeof(value) IN ('real', 'null')\n"
        "           OR kind = 2 AND typeof(value) = 'text')\n"
        ") WITHOUT ROWID";

    static constexpr const char* walMode = "PRAGMA journal_mode = WAL";
    // In WAL mode a commit survives a crash of the game without a sync; a flush (checkpoint) makes
    // it survive a crash of the system too.
    static constexpr const char* walSynchronous = "PRAGMA synchronous = NORMAL";
    static constexpr const char* journalSynchronous = "PRAGMA synchronous = FULL";

    static constexpr const char* upsert =
        "INSERT INTO prefs (key, kind, value, sum) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value,"
        " sum = excluded.sum";
    static constexpr const char* deleteKey = "DELETE FROM prefs WHERE key = ?1";
    static constexpr const char* deleteAll = "DELETE FROM prefs";
    static constexpr const char* selectAll = "SELECT key, kind, value, sum FROM prefs";
    // Version 1 to 2: every entry gets its checksum.
    static constexpr const char* addSum =
        "ALTER TABLE prefs ADD COLUMN sum INTEGER NOT NULL DEFAULT 0";
    static constexpr const char* setSum = "UPDATE prefs SET sum = ?2 WHERE key = ?1";
};
