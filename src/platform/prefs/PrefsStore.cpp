/*
 * Keeps key-value state in a hash map and mirrors each change to a database when there is one.
 * Opening settles which database is used, replacing an unusable file if need be, and loads its
 * entries into the map; from then on reads touch only the map. A write goes to the database first,
 * then to the map, then to the observer, so a refused write changes neither of the last two. A
 * null database means the store lives in memory, and the same write paths then simply skip the
 * file step.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsFileAside.h"

namespace {

// Returns the null that marks a store in memory, so OpenDatabase can log and give up in one
// statement.
std::unique_ptr<PrefsDatabase> InMemoryFallback(const std::filesystem::path& file,
                                                std::string_view reason) {
    Log::Error("prefs: cannot use " + file.string() + " (" + std::string(reason) +
               "); this run's saved state stays in memory and is lost when the game quits");
    return nullptr;
}

std::string EntryCount(size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// The database for a store at `file`, or nothing when the store must live in memory.
std::unique_ptr<PrefsDatabase> OpenDatabase(const std::filesystem::path& file,
                                            std::vector<PrefsEntry>& entries, bool& readOnly) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // An error counts only if the directory is still not there afterwards. Without a parent path
    // ec stays clear and this check is passed.
    if (ec && !std::filesystem::is_directory(file.parent_path())) {
        return InMemoryFallback(
            file, "cannot create " + file.parent_path().string() + ": " + ec.message());
    }
    PrefsDatabase::Opened opened = PrefsDatabase::Open(file);
    if (opened.status == PrefsDatabase::Status::NotAStore) {
        std::string error;
        // The move has to come before the second Open, which would otherwise meet the same
        // unusable file again. If it fails, nothing is opened in its place and the run stays in
        // memory.
        auto aside = MovePrefsFileAside(file, std::chrono::system_clock::now(), error);
        if (!aside) return InMemoryFallback(file, opened.reason + "; " + error);
        size_t seen = 0;
        std::vector<PrefsEntry> kept = PrefsDatabase::Salvage(*aside, seen);
        opened = PrefsDatabase::Open(file);
        size_t restored = 0;
        // Salvaged entries are written only into a new store that accepts writes; opened.database
        // is null unless the status is Ok.
        if (opened.status == PrefsDatabase::Status::Ok && !opened.readOnly) {
            for (const PrefsEntry& entry : kept) {
                bool ok = false;
                if (const int* i = std::get_if<int>(&entry.value))
                    ok = opened.database->UpsertInt(entry.key, *i);
                else if (const float* f = std::get_if<float>(&entry.value))
                    ok = opened.database->UpsertFloat(entry.key, *f);
                else
                    ok = opened.database->UpsertString(entry.key,
                                                       std::get<std::string>(entry.value));
                if (!ok) break;
                // An entry joins the list only after its write succeeded, so the map built from
                // the list never claims more than the file holds. The first failed write ends the
                // restore.
                opened.entries.push_back(entry);
                ++restored;
            }
        }
        std::string recovered = "started a new store";
        // With 5 entries readable, 3 of them verified and all 3 written, the text says "with the 3
        // entries of 5". When none could be read, the count is left out.
        if (seen > 0)
            recovered += " with the " + EntryCount(restored) + " of " + std::to_string(seen) +
                         " whose checksums verify";
        Log::Warning("prefs: " + file.string() + " is not a usable store (" + opened.reason +
                     "); moved it to " + aside->string() + " and " + recovered);
    }
    // Covers the first Open as well as the one after the move.
    if (opened.status != PrefsDatabase::Status::Ok) return InMemoryFallback(file, opened.reason);
    if (opened.readOnly) {
        Log::Error("prefs: " + file.string() + " can only be read (" + opened.reason +
                   "); the saved progress is shown, but nothing saved in this run is kept");
    }
    readOnly = opened.readOnly;
    entries = std::move(opened.entries);
    // The move must be spelled out: a member of a local is not moved implicitly on return, and a
    // unique_ptr cannot be copied.
    return std::move(opened.database);
}

}  // namespace

// Takes over both arguments; a null db makes a store in memory. emplace would keep the first of
// two equal keys, but the table's primary key rules out duplicates from a file.
PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> db, std::vector<PrefsEntry> entries)
    : database(std::move(db)) {
    values.reserve(entries.size());
    for (PrefsEntry& entry : entries) values.emplace(std::move(entry.key), std::move(entry.value));
}

// Defined here because destroying the unique_ptr needs the complete PrefsDatabase, which the
// header only declares.
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) {
    std::vector<PrefsEntry> entries;
    bool readOnly = false;
    std::unique_ptr<PrefsDatabase> db = OpenDatabase(file, entries, readOnly);
    // The constructor is private, so std::make_unique could not call it.
    auto store = std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), std::move(entries)));
    store->readOnly = readOnly;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenForReading(const std::filesystem::path& file,
                                                       std::string& error) {
    PrefsDatabase::Opened opened = PrefsDatabase::OpenForReading(file);
    if (opened.status != PrefsDatabase::Status::Ok) {
        // Both texts start with a verb, so that the caller can put the file's name in front.
        error = opened.status == PrefsDatabase::Status::NotAStore
                    ? "is not a usable store (" + opened.reason +
                          "); the game sets it aside when it next starts"
                    : "cannot be read (" + opened.reason + ")";
        return nullptr;
    }
    auto store = std::unique_ptr<PrefsStore>(
        new PrefsStore(std::move(opened.database), std::move(opened.entries)));
    // Also selects the message Refused logs if a write is tried on this store.
    store->readOnly = true;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, {}));
}

std::filesystem::path PrefsStore::DefaultDirectory() {
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "isle";
    }
    const char* home = std::getenv("HOME");
    // An empty HOME is passed over, since it would turn the result into a relative
    // ".local/share/isle".
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "isle";
    return "isle";
}

// Null means the key is absent or holds another kind: for a stored float 3.0, GetInt(key, 7)
// returns 7, not 3. The pointer leads into the map, so it must not be kept across a write to that
// key.
template <typename T>
const T* PrefsStore::Lookup(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    const int* value = Lookup<int>(key);
    return value ? *value : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const float* value = Lookup<float>(key);
    return value ? *value : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* value = Lookup<std::string>(key);
    return value ? *value : std::string(def);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

std::optional<PrefsValue> PrefsStore::Find(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::vector<PrefsEntry> PrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) entries.push_back({key, value});
    // The map has no useful order of its own. Keys compare byte by byte, so "a10" comes before
    // "a9" and "Z" before "a".
    std::sort(entries.begin(), entries.end(),
              [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return entries;
}

// Updates the map after the file has accepted a write. T is the kind to hold and V the type passed
// in; they differ for strings, which arrive as a string_view.
template <typename T, typename V>
void PrefsStore::Remember(std::string_view key, V value) {
    auto it = values.find(key);
    if (it == values.end()) {
        // The kind is named explicitly because a string_view does not convert to std::string
        // implicitly.
        values.emplace(std::string(key), PrefsValue(std::in_place_type<T>, value));
    } else if (T* held = std::get_if<T>(&it->second)) {
        *held = value;  // a string keeps its buffer
    } else {
        // The key held another kind; the old value is destroyed, and reads of the old kind then
        // get their default.
        it->second.template emplace<T>(value);
    }
}

// Call it only when a database exists, as the setters do by testing that first, and right after
// the failed write, since LastError describes the connection's last failure. The false it returns
// is the setter's own result.
bool PrefsStore::Refused(std::string_view key) {
    Log::Error("prefs: could not write \"" + std::string(key) + "\": " +
               (readOnly ? std::string("the store can only be read") : database->LastError()));
    return false;
}

// Calling an empty std::function would throw, hence the test.
void PrefsStore::Notify(std::string_view op, std::string_view key, std::string_view value) {
    if (observer) observer(op, key, value);
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    if (database && !database->UpsertInt(key, value)) return Refused(key);
    Remember<int>(key, value);
    // Testing here as well saves formatting the number when nobody listens; SetString has nothing
    // to format and leaves the test to Notify.
    if (observer) Notify("SetInt", key, FormatPrefsValue(value));
    return true;
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    if (database && !database->UpsertFloat(key, value)) return Refused(key);
    Remember<float>(key, value);
    if (observer) Notify("SetFloat", key, FormatPrefsValue(value));
    return true;
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    if (database && !database->UpsertString(key, value)) return Refused(key);
    Remember<std::string>(key, value);
    Notify("SetString", key, value);
    return true;
}

// A key missing from the map is still deleted in the file, where another process may have added it
// since this store was opened. The observer is told in that case too.
bool PrefsStore::DeleteKey(std::string_view key) {
    if (database && !database->Delete(key)) return Refused(key);
    // Erasing through the iterator avoids building a std::string from the view.
    if (auto it = values.find(key); it != values.end()) values.erase(it);
    Notify("DeleteKey", key, {});
    return true;
}

bool PrefsStore::DeleteAll() {
    // There is no key to name here, so this logs for itself instead of using Refused. The map is
    // cleared only once the file's entries are gone.
    if (database && !database->DeleteAll()) {
        Log::Error("prefs: could not delete every key: " + database->LastError());
        return false;
    }
    values.clear();
    Notify("DeleteAll", {}, {});
    return true;
}

bool PrefsStore::Flush() {
    // A store in memory has nothing to sync, so it reports success and still notifies.
    if (database && !database->Checkpoint()) {
        Log::Error("prefs: flush incomplete, the last writes may not survive a system crash: " +
                   database->LastError());
        return false;
    }
    Notify("Flush", {}, {});
    return true;
}

// Replaces the previous observer; passing an empty function stops the calls.
void PrefsStore::SetWriteObserver(WriteObserver writeObserver) {
    observer = std::move(writeObserver);
}
