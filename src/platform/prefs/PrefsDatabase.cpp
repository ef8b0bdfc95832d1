#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/prefs/PrefsSchema.h"

namespace {

using Status = PrefsDatabase::Status;
using Opened = PrefsDatabase::Opened;

Opened Result(Status status, std::string reason) {
    Opened opened;
    opened.status = status;
    opened.reason = std::move(reason);
    return opened;
}

// Only a file SQLite reads as damaged or as no database at all is "not a store"; busy, locked,
// read-only or I/O failures say nothing about the file's content and must never move it aside.
Opened Failure(sqlite3* db, int rc, std::string_view what) {
    int primary = rc & 0xff;
    Status status = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Status::NotAStore
                                                                          : Status::CannotOpen;
    std::string reason(what);
    reason += ": ";
    reason += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Result(status, std::move(reason));
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a statement that yields one row and keeps its first column.
template <typename Read>
int QueryOne(sqlite3* db, const char* sql, Read read) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            read(statement);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    return QueryOne(db, sql, [&](sqlite3_stmt* s) { out = sqlite3_column_int(s, 0); });
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
    // The text must be fetched before its length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(text ? text : "",
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    return QueryOne(db, sql, [&](sqlite3_stmt* s) { out = ColumnString(s, 0); });
}

// Inside the opening transaction: an empty file becomes a store, anything else must be one.
Opened CheckOrCreateLayout(sqlite3* db) {
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    int rc = QueryInt(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its layout");

    if (applicationId == 0 && version == 0 && objects == 0) {
        std::string marks =
            "PRAGMA application_id = " + std::to_string(PrefsSchema::applicationId) +
            "; PRAGMA user_version = " + std::to_string(PrefsSchema::version);
        rc = Exec(db, PrefsSchema::createTable);
        if (rc == SQLITE_OK) rc = Exec(db, marks.c_str());
        if (rc != SQLITE_OK) return Failure(db, rc, "cannot create the store");
    } else if (applicationId != PrefsSchema::applicationId) {
        return Result(Status::NotAStore, "it is not an Isle store");
    } else if (version != PrefsSchema::version) {
        return Result(Status::NotAStore, "its layout version is " + std::to_string(version) +
                                             ", not " + std::to_string(PrefsSchema::version));
    }
    return Result(Status::Ok, {});
}

// A row as a store writes it, or nothing for one it could not have written.
std::optional<PrefsValue> ReadValue(sqlite3_stmt* row) {
    int type = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case static_cast<int>(PrefsKind::Int):
            if (type == SQLITE_INTEGER) {
                sqlite3_int64 value = sqlite3_column_int64(row, 2);
                if (value >= std::numeric_limits<int>::min() &&
                    value <= std::numeric_limits<int>::max()) {
                    return PrefsValue(std::in_place_type<int>, static_cast<int>(value));
                }
            }
            break;
        case static_cast<int>(PrefsKind::Float):
            if (type == SQLITE_FLOAT) {
                double value = sqlite3_column_double(row, 2);
                // Converting a finite double beyond the float range is undefined.
                if (std::isinf(value) || std::fabs(value) <= std::numeric_limits<float>::max()) {
                    return PrefsValue(std::in_place_type<float>, static_cast<float>(value));
                }
            }
            if (type == SQLITE_NULL) {
                return PrefsValue(std::in_place_type<float>,
                                  std::numeric_limits<float>::quiet_NaN());
            }
            break;
        case static_cast<int>(PrefsKind::String):
            if (type == SQLITE_TEXT) return PrefsValue(ColumnString(row, 2));
            break;
    }
    return std::nullopt;
}

Opened ReadEntries(sqlite3* db) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, PrefsSchema::selectAll, -1, &select, nullptr);
    Opened opened = Result(Status::Ok, {});
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) break;
        std::optional<PrefsValue> value = ReadValue(select);
        if (!value) {
            opened = Result(Status::NotAStore, "the value of \"" + ColumnString(select, 0) +
                                                   "\" is of no kind a store holds");
            break;
        }
        opened.entries.push_back({ColumnString(select, 0), std::move(*value)});
    }
    if (rc != SQLITE_DONE && opened.status == Status::Ok) {
        opened = Failure(db, rc, "cannot read its entries");
    }
    sqlite3_finalize(select);
    return opened;
}

}  // namespace

void PrefsDatabase::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void PrefsDatabase::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase(sqlite3* connection) : db(connection) {}

PrefsDatabase::~PrefsDatabase() = default;

PrefsDatabase::Opened PrefsDatabase::Open(const std::filesystem::path& file) {
    std::error_code ec;
    const bool hadLog = std::filesystem::exists(std::filesystem::path(file) += "-wal", ec);
    sqlite3* connection = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &connection, PrefsSchema::openFlags, nullptr);
    // SQLite hands back a connection even when opening fails; this owns and closes it.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(connection));
    if (rc != SQLITE_OK) return Failure(connection, rc, "cannot open it");
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, PrefsSchema::busyTimeoutMs);

    // One write transaction decides whether the file is a store, creates the table in an empty
    // file and reads the entries, so two processes starting on a new file never both create it,
    // and nothing is written to a file that turns out not to be a store.
    int began = Exec(connection, "BEGIN IMMEDIATE");
    Opened opened = began == SQLITE_OK ? database->CheckAndRead()
                                       : Failure(connection, began, "cannot read it");
    if (began == SQLITE_OK) {
        int ended = Exec(connection, opened.status == Status::Ok ? "COMMIT" : "ROLLBACK");
        if (ended != SQLITE_OK && opened.status == Status::Ok) {
            opened = Failure(connection, ended, "cannot finish opening it");
        }
    }
    if (opened.status == Status::Ok) {
        // A file system without the shared memory WAL needs keeps the rollback journal; every
        // commit is synced then.
        std::string mode;
        QueryText(connection, PrefsSchema::walMode, mode);
        Exec(connection,
             mode == "wal" ? PrefsSchema::walSynchronous : PrefsSchema::journalSynchronous);
    }

    if (opened.status == Status::NotAStore && hadLog) {
        // The file is about to be moved aside as it is: closing must not fold its write-ahead log
        // into it. A log that only this connection made is empty and goes away on closing.
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    if (opened.status == Status::Ok) opened.database = std::move(database);
    return opened;
}

PrefsDatabase::Opened PrefsDatabase::CheckAndRead() {
    sqlite3* connection = db.get();
    Opened layout = CheckOrCreateLayout(connection);
    if (layout.status != Status::Ok) return layout;
    std::string check;
    int checked = QueryText(connection, "PRAGMA quick_check", check);
    if (checked != SQLITE_OK) return Failure(connection, checked, "cannot check it");
    if (check != "ok") return Result(Status::NotAStore, "it is damaged: " + check);
    if (!Prepare()) return Result(Status::NotAStore, "its table is not a store's: " + LastError());
    return ReadEntries(connection);
}

bool PrefsDatabase::Prepare() {
    auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        int rc =
            sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        out.reset(statement);
        return rc == SQLITE_OK;
    };
    return prepare(PrefsSchema::upsert, upsert) && prepare(PrefsSchema::deleteKey, deleteKey) &&
           prepare(PrefsSchema::deleteAll, deleteAll);
}

void PrefsDatabase::BindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

bool PrefsDatabase::Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::UpsertInt(std::string_view key, int value) {
    BindKey(upsert.get(), key);
    sqlite3_bind_int(upsert.get(), 2, static_cast<int>(PrefsKind::Int));
    sqlite3_bind_int(upsert.get(), 3, value);
    return Run(upsert.get());
}

bool PrefsDatabase::UpsertFloat(std::string_view key, float value) {
    BindKey(upsert.get(), key);
    sqlite3_bind_int(upsert.get(), 2, static_cast<int>(PrefsKind::Float));
    sqlite3_bind_double(upsert.get(), 3, value);
    return Run(upsert.get());
}

bool PrefsDatabase::UpsertString(std::string_view key, std::string_view value) {
    BindKey(upsert.get(), key);
    sqlite3_bind_int(upsert.get(), 2, static_cast<int>(PrefsKind::String));
    sqlite3_bind_text64(upsert.get(), 3, value.empty() ? "" : value.data(), value.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
    return Run(upsert.get());
}

bool PrefsDatabase::Delete(std::string_view key) {
    BindKey(deleteKey.get(), key);
    return Run(deleteKey.get());
}

bool PrefsDatabase::DeleteAll() {
    return Run(deleteAll.get());
}

bool PrefsDatabase::Checkpoint() {
    // FULL waits (up to the busy timeout) for other connections to reach the newest snapshot, so a
    // success means every committed write is in the file and synced.
    return sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) ==
           SQLITE_OK;
}

std::string PrefsDatabase::LastError() const {
    return sqlite3_errmsg(db.get());
}
