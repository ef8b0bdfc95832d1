#include "platform/prefs/PrefsCommand.h"

#include <charconv>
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
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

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
        case PrefsKind::Float:
            if (auto number = ParseWhole<float>(text)) return PrefsValue(*number);
            break;
        case PrefsKind::String:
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

    std::optional<PrefsValue> value;
    if (verb == "set") {
        std::optional<PrefsKind> kind = ParseKind(args[2]);
        if (!kind) return BadArguments(err, "unknown kind \"" + args[2] + "\"");
        value = ParseValue(*kind, args[3]);
        if (!value) return BadArguments(err, "\"" + args[3] + "\" is not a valid " + args[2]);
    }

    const std::filesystem::path file = dataDir / PrefsStore::fileName;
    const bool reading = verb == "list" || verb == "get";
    std::error_code ec;
    if (reading && !std::filesystem::exists(file, ec) && !ec) return verb == "list" ? 0 : 1;

    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file);
    if (!store->IsPersistent()) {
        err << "prefs: cannot use the store at " << file.string() << '\n';
        return 1;
    }
    if (verb == "list") {
        for (const PrefsEntry& entry : store->Entries()) {
            out << entry.key << '\t' << PrefsKindName(KindOf(entry.value)) << '\t'
                << FormatPrefsValue(entry.value) << '\n';
        }
        return 0;
    }
    if (verb == "get") {
        std::optional<PrefsValue> found = store->Find(args[1]);
        if (!found) return 1;
        out << FormatPrefsValue(*found) << '\n';
        return 0;
    }

    bool written = verb == "set"      ? Write(*store, args[1], *value)
                   : verb == "delete" ? store->DeleteKey(args[1])
                                      : store->DeleteAll();
    if (!written || !store->Flush()) {
        err << "prefs: could not write the store at " << file.string() << '\n';
        return 1;
    }
    return 0;
}
