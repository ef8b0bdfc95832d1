#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/LibraryClock.h"
#include "platform/prefs/PrefsChecksum.h"
#include "platform/prefs/PrefsHeader.h"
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

// Busy, locked, read-only, full or I/O failures say nothing about the file's content and must
// never move it aside; any other failure to open a file as a store means it is not one.
bool SaysNothingAboutTheFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_PERM:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

Opened Failure(sqlite3* db, int rc, std::string_view what) {
    Status status = SaysNothingAboutTheFile(rc) ? Status::CannotOpen : Status::NotAStore;
    std::string reason(what);
    reason += ": ";
    reason += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Result(status, std::move(reason));
}

int Exec(sqlite3* db, const char* sql) {
    LibraryClock::Scope store(LibraryClock::Store);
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

// Version 1 had no checksums: each entry gets its own.
int AddChecksums(sqlite3* db);

// Inside the opening transaction: an empty file becomes a store (when it may be written), an
// older layout is brought up to date, and anything else must be a store. `version` tells which
// layout the entries are read in.
Opened CheckOrCreateLayout(sqlite3* db, bool writable, int& layout) {
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    int rc = QueryInt(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its layout");

    layout = version;
    if (applicationId == 0 && version == 0 && objects == 0) {
        layout = PrefsSchema::version;
        if (!writable) return Result(Status::Ok, {});  // an empty file holds no entries
        std::string marks =
            "PRAGMA application_id = " + std::to_string(PrefsSchema::applicationId) +
            "; PRAGMA user_version = " + std::to_string(PrefsSchema::version);
        rc = Exec(db, PrefsSchema::createTable);
        if (rc == SQLITE_OK) rc = Exec(db, marks.c_str());
        if (rc != SQLITE_OK) return Failure(db, rc, "cannot create the store");
    } else if (applicationId != PrefsSchema::applicationId) {
        return Result(Status::NotAStore, "it is not an Isle store");
    } else if (version == 1 && writable) {
        std::string marks = "PRAGMA user_version = " + std::to_string(PrefsSchema::version);
        rc = Exec(db, PrefsSchema::addSum);
        if (rc == SQLITE_OK) rc = AddChecksums(db);
        if (rc == SQLITE_OK) rc = Exec(db, marks.c_str());
        if (rc != SQLITE_OK) return Failure(db, rc, "cannot add checksums to its entries");
        layout = PrefsSchema::version;
    } else if (version != PrefsSchema::version && version != 1) {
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

bool Verifies(sqlite3_stmt* row, const PrefsValue& value, int layout) {
    if (layout == 1) return true;  // written before there were checksums
    return sqlite3_column_type(row, 3) == SQLITE_INTEGER &&
           sqlite3_column_int64(row, 3) == PrefsChecksum(ColumnString(row, 0), value);
}

const char* SelectFor(int layout) {
    return layout == 1 ? "SELECT key, kind, value, NULL FROM prefs" : PrefsSchema::selectAll;
}

int AddChecksums(sqlite3* db) {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* update = nullptr;
    int rc = sqlite3_prepare_v2(db, SelectFor(1), -1, &select, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, PrefsSchema::setSum, -1, &update, nullptr);
    while (rc == SQLITE_OK) {
        rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) break;
        rc = SQLITE_OK;
        std::optional<PrefsValue> value = ReadValue(select);
        if (!value) continue;  // reading the entries refuses the file then
        const std::string key = ColumnString(select, 0);
        sqlite3_bind_text64(update, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_bind_int64(update, 2, PrefsChecksum(key, *value));
        rc = sqlite3_step(update);
        sqlite3_reset(update);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    sqlite3_finalize(update);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Opened ReadEntries(sqlite3* db, int layout) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, SelectFor(layout), -1, &select, nullptr);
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
        if (!Verifies(select, *value, layout)) {
            opened = Result(Status::NotAStore, "the entry \"" + ColumnString(select, 0) +
                                                   "\" does not match its checksum");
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
    if (std::string why = PrefsHeaderProblem(file); !why.empty())
        return Result(Status::NotAStore, why);
    Opened opened = OpenWritable(file);
    if (opened.status != Status::CannotOpen) return opened;
    // Writing is impossible; the player's progress can still be shown.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return opened;
    Opened reading = OpenForReading(file);
    if (reading.status == Status::CannotOpen) return opened;
    if (reading.status == Status::Ok) reading.reason = opened.reason;
    return reading;
}

PrefsDatabase::Opened PrefsDatabase::OpenForReading(const std::filesystem::path& file) {
    if (std::string why = PrefsHeaderProblem(file); !why.empty())
        return Result(Status::NotAStore, why);
    Opened opened = OpenReadOnly(file, false);
    // WAL needs its shared-memory file even for reading; an immutable file needs none.
    if (opened.status == Status::CannotOpen) opened = OpenReadOnly(file, true);
    return opened;
}

PrefsDatabase::Opened PrefsDatabase::OpenWritable(const std::filesystem::path& file) {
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
    Opened opened = began == SQLITE_OK ? database->CheckAndRead(true)
                                       : Failure(connection, began, "cannot write it");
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

namespace {
// "file:" URI for a path: the characters URIs give a meaning are escaped.
std::string FileUri(const std::filesystem::path& file, bool immutable) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
}
}  // namespace

PrefsDatabase::Opened PrefsDatabase::OpenReadOnly(const std::filesystem::path& file,
                                                  bool immutable) {
    sqlite3* connection = nullptr;
    const std::string uri = FileUri(file, immutable);
    int rc = sqlite3_open_v2(uri.c_str(), &connection, PrefsSchema::readOnlyFlags, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(connection));
    if (rc != SQLITE_OK) return Failure(connection, rc, "cannot open it for reading");
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, PrefsSchema::busyTimeoutMs);
    int began = Exec(connection, "BEGIN");
    Opened opened = began == SQLITE_OK ? database->CheckAndRead(false)
                                       : Failure(connection, began, "cannot read it");
    if (began == SQLITE_OK) Exec(connection, "COMMIT");
    opened.readOnly = true;
    if (opened.status == Status::Ok) opened.database = std::move(database);
    return opened;
}

std::vector<PrefsEntry> PrefsDatabase::Salvage(const std::filesystem::path& file, size_t& total) {
    total = 0;
    std::vector<PrefsEntry> kept;
    // Immutable reading leaves no -shm or -wal beside the file, but cannot see a log; a file set
    // aside with its log is read through it.
    std::error_code ec;
    const bool hasLog = std::filesystem::exists(std::filesystem::path(file) += "-wal", ec);
    for (bool immutable : {false, true}) {
        if (!immutable && !hasLog) continue;
        sqlite3* connection = nullptr;
        const std::string uri = FileUri(file, immutable);
        int rc = sqlite3_open_v2(uri.c_str(), &connection, PrefsSchema::readOnlyFlags, nullptr);
        std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(connection));
        int applicationId = 0, version = 0;
        if (rc == SQLITE_OK) rc = QueryInt(connection, "PRAGMA application_id", applicationId);
        if (rc == SQLITE_OK) rc = QueryInt(connection, "PRAGMA user_version", version);
        if (rc != SQLITE_OK) {
            if (SaysNothingAboutTheFile(rc)) continue;
            return kept;
        }
        // Only checksums tell a true entry from a damaged one.
        if (applicationId != PrefsSchema::applicationId || version != PrefsSchema::version)
            return kept;
        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(connection, PrefsSchema::selectAll, -1, &select, nullptr);
        // Reading stops at the first page SQLite cannot read; what came before is kept.
        while (rc == SQLITE_OK && sqlite3_step(select) == SQLITE_ROW) {
            ++total;
            std::optional<PrefsValue> value = ReadValue(select);
            if (value && Verifies(select, *value, version))
                kept.push_back({ColumnString(select, 0), std::move(*value)});
        }
        sqlite3_finalize(select);
        return kept;
    }
    return kept;
}

PrefsDatabase::Opened PrefsDatabase::CheckAndRead(bool writable) {
    sqlite3* connection = db.get();
    int layout = 0;
    Opened checked = CheckOrCreateLayout(connection, writable, layout);
    if (checked.status != Status::Ok) return checked;
    std::string check;
    int rc = QueryText(connection, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return Failure(connection, rc, "cannot check it");
    if (check != "ok") return Result(Status::NotAStore, "it is damaged: " + check);
    std::int64_t objects = 0;
    QueryOne(connection, "SELECT count(*) FROM sqlite_schema",
             [&](sqlite3_stmt* s) { objects = sqlite3_column_int64(s, 0); });
    if (!writable && objects == 0) return Result(Status::Ok, {});  // an empty file
    // Statements that write are still prepared read-only; running them fails, and says so.
    if (!Prepare() && writable)
        return Result(Status::NotAStore, "its table is not a store's: " + LastError());
    return ReadEntries(connection, layout);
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
    if (!statement) return false;  // a file read before checksums, opened read-only
    LibraryClock::Scope store(LibraryClock::Store);
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::Upsert(std::string_view key, const PrefsValue& value) {
    sqlite3_stmt* s = upsert.get();
    if (!s) return false;
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(KindOf(value)));
    switch (KindOf(value)) {
        case PrefsKind::Int:
            sqlite3_bind_int(s, 3, std::get<int>(value));
            break;
        case PrefsKind::Float:
            sqlite3_bind_double(s, 3, std::get<float>(value));  // SQLite binds a NaN as NULL
            break;
        case PrefsKind::String: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text64(s, 3, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
            break;
        }
    }
    sqlite3_bind_int64(s, 4, PrefsChecksum(key, value));
    return Run(s);
}

bool PrefsDatabase::UpsertInt(std::string_view key, int value) {
    return Upsert(key, PrefsValue(std::in_place_type<int>, value));
}

bool PrefsDatabase::UpsertFloat(std::string_view key, float value) {
    return Upsert(key, PrefsValue(std::in_place_type<float>, value));
}

bool PrefsDatabase::UpsertString(std::string_view key, std::string_view value) {
    return Upsert(key, PrefsValue(std::in_place_type<std::string>, value));
}

bool PrefsDatabase::Delete(std::string_view key) {
    if (!deleteKey) return false;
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
