/*
 * Sorts content files by kind and runs the matching checker on them, gathering problems in lists
 * so that one bad file does not stop the rest. Run turns its paths into one file list and hands
 * each existing file to CheckFile, which tries the path patterns first and falls back to the table
 * of JSON "type" names. Both registries are function-local statics shared by the whole process, so
 * a kind must be added before the check that needs it. A ContentException from a loader becomes an
 * entry in the returned list.
 */
#include "platform/runtime/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/ads/AdsSettings.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/graphics/Material.h"
#include "platform/media/PngInfo.h"
#include "platform/media/VideoClip.h"
#include "platform/physics/HeightMap.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Sprite.h"

namespace {

// One path rule with its checker. Either `exact` is set or `extension` is, with or without a
// folder; `pattern` keeps the text as given so that AddFileKind can find the rule and replace it.
struct FileKind {
    std::string pattern;
    std::string folder;     // "" for anywhere
    std::string extension;  // ".json"; empty when `exact` names the file
    std::string exact;
    ContentCheck::Checker check;

    bool Matches(const std::string& rel) const {
        if (!exact.empty()) return rel == exact;
        if (!rel.ends_with(extension)) return false;
        // The added "/" lets folder "video" match "video/intro.png" but not "videos/intro.png".
        // Only the start and the end of the path are compared, so "video/a/b.png" matches too.
        return folder.empty() || rel.starts_with(folder + "/");
    }
};

// An ordered map, so CheckTyped lists the known type names alphabetically in its message.
std::map<std::string, ContentCheck::Checker>& TypedCheckers() {
    static std::map<std::string, ContentCheck::Checker> checkers;
    return checkers;
}

// Runs a loader that throws ContentException; its one problem, or none.
template <class F>
std::vector<ContentError> Caught(F&& load) {
    // Only ContentException becomes a result; any other exception from the loader passes on to the
    // caller.
    try {
        load();
        return {};
    } catch (const ContentException& e) {
        return {e.error};
    }
}

// Assets are named by their path under assets/, as content refers to them.
std::string Relative(const std::filesystem::path& file) {
    // Both sides are made canonical first, so symbolic links and ".." steps are resolved before
    // the paths are compared. A file outside the root gives a path that starts with "..", and one
    // with no relative path to it gives an empty string; CheckFile tests for both.
    return std::filesystem::weakly_canonical(file)
        .lexically_relative(std::filesystem::weakly_canonical(Assets::Root()))
        .generic_string();
}

// A Checker receives only a path, so the scene checker takes its world from here. CheckFile sets
// the pointer before it calls a checker; until then it is null, and the scene checker dereferences
// it without a test.
World*& CheckingWorld() {
    static World* world = nullptr;
    return world;
}

FileKind Kind(std::string pattern, ContentCheck::Checker checker) {
    FileKind kind;
    kind.pattern = pattern;
    if (const size_t star = pattern.find('*'); star != std::string::npos) {
        kind.folder = star == 0 ? "" : pattern.substr(0, star - 1);
        kind.extension = pattern.substr(star + 1);
    } else {
        // Moving is possible because kind.pattern already holds its own copy.
        kind.exact = std::move(pattern);
    }
    kind.check = std::move(checker);
    return kind;
}

// A template that loads can return several problems from Check(); one that fails to load gives
// just the error it threw.
std::vector<ContentError> CheckTemplate(const std::filesystem::path& file) {
    try {
        return Assets::Load<Template>(file.stem().string()).Check();
    } catch (const ContentException& e) {
        return {e.error};
    }
}

// A glTF 2.0 model as the front end's loader takes it: its header, and every buffer or image it
// names by a relative path present beside it under assets/.
std::vector<ContentError> CheckGltf(const std::filesystem::path& file) {
    std::vector<ContentError> problems;
    const std::string shown = "assets/" + Relative(file);
    try {
        const nlohmann::json doc = Assets::ReadJson(file);
        const auto version = doc.is_object() && doc.contains("asset") && doc["asset"].is_object()
                                 ? doc["asset"].value("version", "")
                                 : std::string();
        if (version != "2.0") problems.push_back({shown, "/asset/version", "expected \"2.0\""});
        for (const char* list : {"buffers", "images"}) {
            if (!doc.is_object() || !doc.contains(list) || !doc[list].is_array()) continue;
            for (size_t i = 0; i < doc[list].size(); ++i) {
                const nlohmann::json& item = doc[list][i];
                // An entry without a uri names no file, and a "data:" uri carries its bytes
                // inline, so neither leaves a file to look for.
                if (!item.is_object() || !item.contains("uri") || !item["uri"].is_string())
                    continue;
                const std::string uri = item["uri"].get<std::string>();
                if (uri.starts_with("data:")) continue;
                const std::string place =
                    "/" + std::string(list) + "/" + std::to_string(i) + "/uri";
                // A path that Resolve refuses is recorded against this uri and the loop goes on;
                // left to the outer catch, it would end the check of the whole model.
                try {
                    // The uri counts from the model's own folder: "oak.bin" named in
                    // "models/trees/oak.gltf" becomes "models/trees/oak.bin".
                    const auto beside = std::filesystem::path(Relative(file)).parent_path() / uri;
                    if (!std::filesystem::exists(
                            Assets::Resolve(beside.generic_string(), Relative(file))))
                        problems.push_back({shown, place, "no file '" + uri + "'"});
                } catch (const ContentException& e) {
                    problems.push_back({shown, place, e.error.reason});
                }
            }
        }
    } catch (const ContentException& e) {
        problems.push_back(e.error);
    }
    return problems;
}

// The engine's own kinds, first in the list, so that a game folder's kind for the same path
// (added later) wins.
std::vector<FileKind> BuiltInKinds() {
    using Path = std::filesystem::path;
    auto png = [](const Path& f) { return Caught([&] { PngInfo::Read(f); }); };
    return {
        Kind("project.json", [](const Path& f) { return ProjectSettings::Check(f); }),
        Kind("scenes/*.json",
             [](const Path& f) { return SceneManager::CheckSceneFile(*CheckingWorld(), f); }),
        Kind("templates/*.json", CheckTemplate),
        Kind("settings/ads.json",
             [](const Path& f) { return Caught([&] { AdsSettings::LoadAsset(f); }); }),
        Kind("animators/*.json",
             [](const Path& f) { return Caught([&] { AnimatorController::LoadAsset(f); }); }),
        Kind("materials/*.json",
             [](const Path& f) { return Caught([&] { Material::LoadAsset(f); }); }),
        Kind("video/*.json",
             [](const Path& f) { return Caught([&] { VideoClip::LoadAsset(f); }); }),
        Kind("video/*.png", png),
        Kind("sprites/*.png", png),
        Kind("*.wav", [](const Path& f) { return Caught([&] { AudioClip::LoadAsset(f); }); }),
        Kind("*.mid", [](const Path& f) { return Caught([&] { AudioClip::LoadAsset(f); }); }),
        Kind("terrain/*.png",
             [](const Path& f) { return Caught([&] { HeightMap::LoadAsset(f); }); }),
        Kind("models/*.gltf", CheckGltf),
    };
}

// Filled on first use, so the built-in kinds are already in the list when AddFileKind appends to
// it.
std::vector<FileKind>& FileKinds() {
    static std::vector<FileKind> kinds = BuiltInKinds();
    return kinds;
}

std::vector<ContentError> CheckTyped(const std::filesystem::path& file, bool inAssets) {
    const std::string shown = Assets::Display(file);
    const std::string unknown =
        inAssets ? "not a content file isle knows"
                 : "not a content file isle knows (it is outside the assets folder " +
                       Assets::Root().generic_string() +
                       ", where only dialogue assets are known, by their \"type\")";
    // Anything but JSON is reported by its extension alone, without being opened.
    if (file.extension() != ".json") return {{shown, "", unknown}};
    nlohmann::json doc;
    try {
        doc = Assets::ReadJson(file);
    } catch (const ContentException& e) {
        return {e.error};
    }
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        return {{shown, "", unknown}};
    const std::string type = doc["type"].get<std::string>();
    const auto it = TypedCheckers().find(type);
    if (it != TypedCheckers().end()) return it->second(file);
    std::string kinds;
    for (const auto& [name, checker] : TypedCheckers()) kinds += (kinds.empty() ? "" : ", ") + name;
    return {{shown, "/type", "no content type '" + type + "' (the types are " + kinds + ")"}};
}

}  // namespace

void ContentCheck::AddChecker(const std::string& folder, Checker checker) {
    AddFileKind(folder + "/*.json", std::move(checker));
}

void ContentCheck::AddFileKind(std::string pattern, Checker checker) {
    // Set-up runs for every world: a pattern added again replaces its checker.
    std::erase_if(FileKinds(), [&](const FileKind& k) { return k.pattern == pattern; });
    // The rule goes to the end even when it replaces an older one, so adding it again also puts it
    // ahead of overlapping patterns. The erase has to come first, because it compares against
    // `pattern`, which is moved from here.
    FileKinds().push_back(Kind(std::move(pattern), std::move(checker)));
}

void ContentCheck::AddTypedChecker(std::vector<std::string> typeNames, const Checker& checker) {
    // Each name gets its own copy of the checker, and a name added before has its checker
    // replaced.
    for (std::string& name : typeNames) TypedCheckers()[std::move(name)] = checker;
}

std::vector<ContentError> ContentCheck::CheckFile(World& world, const std::filesystem::path& file) {
    CheckingWorld() = &world;
    const std::string rel = Relative(file);
    const bool inAssets = !rel.empty() && !rel.starts_with("..");
    if (inAssets) {
        // The last kind added for a path wins, so a game folder can take over an engine kind.
        const auto& kinds = FileKinds();
        // This walks the live list, so a checker must not add file kinds while it runs.
        for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
            if (it->Matches(rel)) return it->check(file);
    }
    return CheckTyped(file, inAssets);
}

int ContentCheck::Run(World& world, const std::vector<std::string>& paths, std::ostream& out) {
    std::vector<std::filesystem::path> files;
    auto collect = [&files](const std::filesystem::path& p) {
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                // Hidden files (.gitkeep, editors' swap files) are nobody's content.
                if (e.is_regular_file() && !e.path().filename().string().starts_with("."))
                    files.push_back(e.path());
        } else {
            files.push_back(p);
        }
    };
    if (paths.empty()) collect(Assets::Root());
    for (const auto& p : paths) collect(p);
    // Directory iteration has no fixed order; sorting keeps the output the same from run to run.
    // Duplicates stay, so a file named both directly and through its folder is checked twice.
    std::sort(files.begin(), files.end());
    size_t problems = 0;
    for (const auto& f : files) {
        // Only a path given by the caller normally gets here, since collect passes on anything
        // that is not a folder. It still counts in the total of files.
        if (!std::filesystem::exists(f)) {
            out << f.generic_string() << ": /: no such file\n";
            ++problems;
            continue;
        }
        for (const ContentError& e : CheckFile(world, f)) {
            out << e.ToString() << '\n';
            // Warnings are printed but not counted: two files with one error and one warning
            // between them end in "2 files checked, 1 problem" and exit code 2, while the warning
            // alone would give 0.
            if (!e.warning) ++problems;
        }
    }
    out << files.size() << (files.size() == 1 ? " file" : " files") << " checked, " << problems
        << (problems == 1 ? " problem" : " problems") << '\n';
    return problems == 0 ? 0 : 2;
}
