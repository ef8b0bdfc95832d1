/*
 * Finds, reads and caches files under one assets folder. Resolve turns a relative name into a path
 * inside the root, ReadJson parses a file and reports errors by place, and ReadJsonShared keeps
 * the parsed document until the file changes. Loaded assets and parsed documents sit in two static
 * caches, which are cleared together and whenever the root changes.
 */
#include "platform/assets/Assets.h"

#include <nlohmann/json.hpp>

#include "platform/assets/JsonReader.h"
#include "platform/core/ContentError.h"
#include "platform/core/FileRead.h"

namespace {
std::filesystem::path& RootPath() {
    // A function-local static is set up on first use, so it is ready even for callers running
    // during static initialisation.
    static std::filesystem::path root = std::filesystem::path(ISLE_SOURCE_DIR) / "assets";
    return root;
}
}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    // Cached assets are keyed by type and relative path, not by root, so old entries would answer
    // for the new folder.
    ClearCache();
}

const std::filesystem::path& Assets::Root() {
    return RootPath();
}

// Tries two layouts in order and returns an empty path if neither holds a project.json. For
// /opt/bin/game these are /opt/bin/assets and /opt/share/isle/assets.
std::filesystem::path Assets::BesideExecutable(const std::filesystem::path& executable) {
    const std::filesystem::path dir = executable.parent_path();
    for (const std::filesystem::path& candidate :
         {dir / "assets", dir.parent_path() / "share" / "isle" / "assets"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate / "project.json", ec)) return candidate;
    }
    return {};
}

Assets::CacheMap& Assets::Cache() {
    static CacheMap cache;
    return cache;
}

std::filesystem::path Assets::Resolve(std::string_view relative, std::string_view referrer) {
    std::filesystem::path rel(relative);
    auto fail = [&](const std::string& why) {
        // Blames the referring file when one is given, otherwise the path itself.
        throw ContentException({std::string(referrer.empty() ? relative : referrer), "", why});
    };
    if (relative.empty()) fail("empty asset path");
    if (rel.is_absolute() || rel.has_root_name())
        fail("asset path '" + std::string(relative) + "' is absolute");
    // Folding the dots first leaves any escape at the front: "a/../b" becomes "b", but "a/../../b"
    // becomes "../b" and is refused.
    std::filesystem::path normal = rel.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..")
        fail("asset path '" + std::string(relative) + "' leaves the assets folder");
    std::filesystem::path full = Root() / normal;
    // A link inside the folder must not lead out of it either.
    std::error_code ec;
    // Weakly canonical paths may end in parts that don't exist, so a missing file is left for the
    // reader to report.
    auto real = std::filesystem::weakly_canonical(full, ec);
    auto realRoot = std::filesystem::weakly_canonical(Root(), ec);
    if (!ec) {
        auto r = real.lexically_relative(realRoot);
        if (r.empty() || *r.begin() == "..")
            fail("asset path '" + std::string(relative) + "' leaves the assets folder");
    }
    return full;
}

std::string Assets::Display(const std::filesystem::path& file) {
    auto rel = file.lexically_relative(Root());
    if (!rel.empty() && *rel.begin() != "..")
        return (std::filesystem::path("assets") / rel).generic_string();
    return file.generic_string();
}

namespace {
struct CachedJson {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    std::shared_ptr<const nlohmann::json> doc;
};
std::map<std::filesystem::path, CachedJson>& JsonCache() {
    static std::map<std::filesystem::path, CachedJson> cache;
    return cache;
}
}  // namespace

void Assets::ClearCache() {
    Cache().clear();
    JsonCache().clear();
}

// Time and size must both match for a cached document to be reused. Holders of an older document
// keep it through their share.
std::shared_ptr<const nlohmann::json> Assets::ReadJsonShared(const std::filesystem::path& file) {
    auto& cache = JsonCache();
    std::error_code ec;
    // Taken before reading, so a file changed in between no longer matches its entry and is read
    // again next time.
    const auto time = std::filesystem::last_write_time(file, ec);
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) {
        auto it = cache.find(file);
        if (it != cache.end() && it->second.time == time && it->second.size == size)
            return it->second.doc;
    }
    auto doc = std::make_shared<const nlohmann::json>(ReadJson(file));
    if (!ec) cache[file] = CachedJson{time, size, doc};
    return doc;
}

nlohmann::json Assets::ReadJson(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = ReadFileCapped(file, FileLimits::kJson, error);
    if (!text) throw ContentException({Display(file), "", error});
    const std::string& s = *text;
    try {
        return JsonReader::Read(s);
    } catch (const JsonReadError& e) {
        // A number beyond the range of a double (1e999) is the one failure that is no syntax
        // error; it has no place of its own.
        if (!e.syntax)
            throw ContentException(
                {Display(file), "", std::string("not readable JSON: ") + e.what()});
        // Turn the byte offset into a line and column a person can find.
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.position && i < s.size(); ++i) {
            if (s[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        throw ContentException({Display(file),
                                "line " + std::to_string(line) + ", column " + std::to_string(col),
                                "not valid JSON"});
    }
}

void Asset::KeepAlive(const Asset* other) {
    if (!other) return;
    // The lock gives null for an object no shared_ptr owns, which is then skipped. Assets must not
    // keep each other alive in a circle, or none of them would be freed.
    if (auto share = other->weak_from_this().lock()) {
        for (const auto& k : kept)
            if (k == share) return;
        kept.push_back(std::move(share));
    }
}
