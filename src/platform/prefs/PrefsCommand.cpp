/*
 * Runs one prefs subcommand against the store file and turns its outcome into an exit code.
 * Arguments are checked in full before the file is looked at, so bad ones end with the usage text
 * and nothing opened. After that the path splits: list and get open the store for reading and
 * return, while set, delete and wipe open it for writing, make one change and then flush it.
 */
#include "platform/prefs/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "platform/prefs/PrefsStore.h"

namespace {

constexpr std::string_view usage =
    "usage: isle prefs list\n"
    "       isle prefs get KEY\n"
    "       isle prefs set KEY int|float|string VALUE\n"
    "       isle prefs delete KEY\n"
    "       isle prefs wipe\n";

// Kept apart from 1 (runtime failure) and 2 (bad arguments), so a script can tell these outcomes
// from an error.
constexpr int kAbsentKey = 3;
constexpr int kNotFlushed = 4;

int BadArguments(std::ostream& err, std::string_view why) {
    err << "prefs: " << why << '\n' << usage;
    return 2;
}

// from_chars takes no sign, blanks or suffix it cannot read, and fails out of range, so
// "12abc", " 12", "+1" and "2147483648" are all refused.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T number{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // For "12abc" from_chars reports no error and stops at the 'a'; comparing `end` with the end
    // of the text is what refuses it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

// Compares with PrefsKindName, so `set` takes the same kind words that `list` prints.
std::optional<PrefsKind> ParseKind(std::string_view word) {
    for (PrefsKind kind : {PrefsKind::Int, PrefsKind::Float, PrefsKind::String}) {
        if (word == PrefsKindName(kind)) return kind;
    }
    return std::nullopt;
}

std::optional<PrefsValue> ParseValue(PrefsKind kind, std::string_view text) {
    switch (kind) {
        case PrefsKind::Int:
            if (auto number = ParseWhole<int>(text)) return PrefsValue(*number);
            break;
        // from_chars itself accepts "inf" and "nan", so the finite test has to refuse them.
        case PrefsKind::Float:
            // Infinities and NaN are no setting or position a player could have.
            if (auto number = ParseWhole<float>(text); number && std::isfinite(*number))
                return PrefsValue(*number);
            break;
        case PrefsKind::String:
            // Text is taken as it stands, so an empty string is a valid value.
            return PrefsValue(std::string(text));
    }
    return std::nullopt;
}

bool Write(PrefsStore& store, const std::string& key, const PrefsValue& value) {
    switch (KindOf(value)) {
        case PrefsKind::Int:
            return store.SetInt(key, std::get<int>(value));
        case PrefsKind::Float:
            return store.SetFloat(key, std::get<float>(value));
        case PrefsKind::String:
            return store.SetString(key, std::get<std::string>(value));
    }
    return false;
}

// The count includes the verb itself: `set` has 4 with KEY, kind and VALUE. 0 marks an unknown
// verb, so a new verb has to be added here before it can run.
size_t ArgumentCount(std::string_view verb) {
    if (verb == "list" || verb == "wipe") return 1;
    if (verb == "get" || verb == "delete") return 2;
    if (verb == "set") return 4;
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
    if (args.empty()) return BadArguments(err, "no command given");
    const std::string& verb = args[0];
    size_t count = ArgumentCount(verb);
    if (count == 0) return BadArguments(err, "unknown command \"" + verb + "\"");
    if (args.size() != count) return BadArguments(err, "wrong number of arguments to " + verb);

    // Filled only for `set`, the one verb that reads it further down.
    std::optional<PrefsValue> value;
    if (verb == "set") {
        std::optional<PrefsKind> kind = ParseKind(args[2]);
        if (!kind) return BadArguments(err, "unknown kind \"" + args[2] + "\"");
        value = ParseValue(*kind, args[3]);
        if (!value) return BadArguments(err, "\"" + args[3] + "\" is not a valid " + args[2]);
    }

    const std::filesystem::path file = dataDir / PrefsStore::fileName;
    if (verb == "list" || verb == "get") {
        // Looking never changes anything: no store is created, no file is moved aside.
        std::error_code ec;
        // A failed lookup is not taken as a missing file: with `ec` set, control goes on to
        // OpenForReading, which can report the reason.
        if (!std::filesystem::exists(file, ec) && !ec) {
            if (verb == "list") return 0;
            err << "prefs: no key \"" << args[1] << "\" (there is no store yet)\n";
            return kAbsentKey;
        }
        std::string error;
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenForReading(file, error);
        if (!store) {
            err << "prefs: " << file.string() << ' ' << error << '\n';
            return 1;
        }
        if (verb == "list") {
            for (const PrefsEntry& entry : store->Entries()) {
                out << entry.key << '\t' << PrefsKindName(KindOf(entry.value)) << '\t'
                    << FormatPrefsValue(entry.value) << '\n';
            }
            return 0;
        }
        std::optional<PrefsValue> found = store->Find(args[1]);
        if (!found) {
            err << "prefs: no key \"" << args[1] << "\"\n";
            return kAbsentKey;
        }
        out << FormatPrefsValue(*found) << '\n';
        return 0;
    }

    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file);
    // An opened store may still be read-only or not backed by the file; stopping here keeps a
    // change that cannot reach the file from ending in exit code 0.
    if (!store->IsPersistent() || store->IsReadOnly()) {
        err << "prefs: cannot write the store at " << file.string() << '\n';
        return 1;
    }
    // The last branch is `wipe` only because ArgumentCount admits no other verb. A new writing
    // verb needs its own branch here, or it would delete every key.
    bool written = verb == "set"      ? Write(*store, args[1], *value)
                   : verb == "delete" ? store->DeleteKey(args[1])
                                      : store->DeleteAll();
    if (!written) {
        err << "prefs: could not write the store at " << file.string() << '\n';
        return 1;
    }
    // The change is already written at this point, so a failed flush gets its own exit code
    // instead of the 1 used for a failed write.
    if (!store->Flush()) {
        err << "prefs: the change is written to " << file.string()
            << " and survives the game or this command stopping, but is not yet flushed against a "
               "power loss (another process is reading the store); SQLite flushes it when the last "
               "process using the store closes it\n";
        return kNotFlushed;
    }
    return 0;
}
