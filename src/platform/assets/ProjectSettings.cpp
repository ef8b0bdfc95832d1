/*
 * Loads the project file into a validated settings object and answers lookups by name. Get keeps
 * one shared instance, made on first use and dropped by Reset. Both Get and Check go through Read,
 * which throws on the first malformed entry; Check turns that into a returned error, and if the
 * file is well formed goes on to collect unknown keys and missing scene files.
 */
#include "platform/assets/ProjectSettings.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"

namespace {
std::unique_ptr<ProjectSettings>& Slot() {
    static std::unique_ptr<ProjectSettings> settings;
    return settings;
}
}  // namespace

// References obtained from Get are dangling after this; the following Get reads the file again.
void ProjectSettings::Reset() {
    Slot().reset();
}

const ProjectSettings& ProjectSettings::Get() {
    auto& slot = Slot();
    // If Read throws, the slot stays empty and the next call tries again.
    if (!slot) slot = Read(Assets::Root() / "project.json");
    return *slot;
}

// Starts from the built-in values, so a file that is absent or lacks a key keeps them.
std::unique_ptr<ProjectSettings> ProjectSettings::Read(const std::filesystem::path& file) {
    auto s = std::make_unique<ProjectSettings>();
    s->layers[0] = "Default";
    s->tags = {"Untagged"};
    if (!std::filesystem::exists(file)) return s;
    const auto doc = Assets::ReadJson(file);
    const std::string name = Assets::Display(file);
    // Throws, so the code after each check can rely on what was checked. `where` is a path into
    // the document, such as /layers/3, or empty for the document as a whole.
    auto fail = [&](const std::string& where, const std::string& why) {
        throw ContentException({name, where, why});
    };
    if (!doc.is_object()) fail("", "expected an object");
    if (doc.contains("layers")) {
        const auto& l = doc["layers"];
        if (!l.is_array() || l.size() > kLayerCount)
            fail("/layers", "expected at most 32 layer names");
        for (size_t i = 0; i < l.size(); ++i) {
            if (!l[i].is_string()) fail("/layers/" + std::to_string(i), "expected a string");
            // A layer's position in the list is its index, so the first entry replaces "Default".
            // Layers beyond the list's end stay unnamed.
            s->layers[i] = l[i].get<std::string>();
        }
    }
    for (const char* key : {"tags", "scenes"}) {
        if (!doc.contains(key)) continue;
        const auto& list = doc[key];
        if (!list.is_array()) fail(std::string("/") + key, "expected an array of strings");
        // Entries are appended, so the project's own tags follow the built-in one.
        auto& out = std::string_view(key) == "tags" ? s->tags : s->scenes;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string())
                fail(std::string("/") + key + "/" + std::to_string(i), "expected a string");
            out.push_back(list[i].get<std::string>());
        }
    }
    if (std::find(s->tags.begin(), s->tags.end(), "Untagged") == s->tags.end())
        s->tags.push_back("Untagged");
    return s;
}

std::vector<ContentError> ProjectSettings::Check(const std::filesystem::path& file) {
    std::unique_ptr<ProjectSettings> s;
    try {
        s = Read(file);
    } catch (const ContentException& e) {
        // With a malformed file only the first error is reported, because the checks below need a
        // document of the right shape.
        return {e.error};
    }
    std::vector<ContentError> problems;
    const nlohmann::json doc = Assets::ReadJson(file);
    // The quality levels belong to the graphics settings, which read the same file.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "tags" && it.key() != "scenes" &&
            it.key() != "qualityLevels" && it.key() != "defaultQualityLevel")
            problems.push_back({Assets::Display(file), "/" + it.key(),
                                "unknown key (a project has layers, tags, scenes, "
                                "qualityLevels and defaultQualityLevel)"});
    // Scene files are looked up beside the given file, not under the current assets folder: a
    // build list entry "cave" needs scenes/cave.json there.
    const std::filesystem::path scenes = file.parent_path() / "scenes";
    for (size_t i = 0; i < s->scenes.size(); ++i)
        if (!std::filesystem::exists(scenes / (s->scenes[i] + ".json")))
            problems.push_back({Assets::Display(file), "/scenes/" + std::to_string(i),
                                "no scene file scenes/" + s->scenes[i] + ".json"});
    return problems;
}

// Unnamed layers are skipped, so an empty name finds nothing instead of the first free index. If
// two layers share a name, the lower index wins.
std::optional<int> ProjectSettings::LayerIndex(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i)
        if (!layers[static_cast<size_t>(i)].empty() && layers[static_cast<size_t>(i)] == name)
            return i;
    return std::nullopt;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The first match counts if a scene is listed twice.
std::optional<int> ProjectSettings::BuildIndex(std::string_view scene) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) return static_cast<int>(i);
    return std::nullopt;
}
