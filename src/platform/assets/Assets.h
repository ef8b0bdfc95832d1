#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>

// Authored data under the assets folder, loaded by name and shared read-only.
// A path that would leave the folder is refused.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Name() const { return name; }

private:
    friend class Assets;
    std::string name;
};

class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The content folder of an installed program: assets/ beside the executable, or
    // share/isle/assets beside its bin/ folder; empty when neither holds a project.json.
    static std::filesystem::path BesideExecutable(const std::filesystem::path& executable);

    // The file for a path relative to the assets folder. Throws ContentException (naming
    // `referrer`) when the path is absolute or leaves the folder.
    static std::filesystem::path Resolve(std::string_view relative, std::string_view referrer = {});
    // Relative path as written in content, for messages and traces.
    static std::string Display(const std::filesystem::path& file);

    // Reads and parses a JSON file; a syntax error names the file, line and column.
    static nlohmann::json ReadJson(const std::filesystem::path& file);
    // The same, parsed once and shared while the file is unchanged (scenes are reloaded often:
    // the island on every death).
    static std::shared_ptr<const nlohmann::json> ReadJsonShared(const std::filesystem::path& file);

    // Loads (once) the asset T named `name`. T provides
    //   static std::string AssetPath(std::string_view name);          // relative to the root
    //   static std::unique_ptr<T> LoadAsset(const std::filesystem::path& file);  // may throw
    // Throws ContentException on a missing or broken file.
    template <class T>
    static const T& Load(std::string_view name) {
        const std::string key = T::AssetPath(name);
        auto& slot = Cache()[{std::type_index(typeid(T)), key}];
        if (!slot) {
            std::unique_ptr<T> loaded = T::LoadAsset(Resolve(key));
            loaded->name = std::string(name);
            slot = std::move(loaded);
        }
        return static_cast<const T&>(*slot);
    }
    // Forgets loaded assets and parsed files.
    static void ClearCache();

private:
    using CacheMap = std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>>;
    static CacheMap& Cache();
};
