#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// Authored data under the assets folder, loaded by name and shared read-only.
// A path that would leave the folder is refused.
//
// Loaded assets are shared: the cache holds them, and so may anyone that must outlive a
// ClearCache or SetRoot (a running dialogue holds its graph). An asset keeps alive the assets it
// refers to (a graph its speakers), so a held asset never points at a freed one.
class Asset : public std::enable_shared_from_this<Asset> {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;
    const std::string& Name() const { return name; }

    // Keeps `other` alive as long as this asset lives; nothing when it is not a loaded asset.
    void KeepAlive(const Asset* other);

private:
    friend class Assets;
    std::string name;
    std::vector<std::shared_ptr<const Asset>> kept;
};

class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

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
    // The same asset, writable, for the few assets that carry run-time state and say so with
    // `static constexpr bool kRunTimeState = true` (the selected dialogue language).
    template <class T>
    static T& LoadWritable(std::string_view name) {
        static_assert(T::kRunTimeState, "only assets with run-time state are handed out writable");
        Load<T>(name);
        return static_cast<T&>(*Cache()[{std::type_index(typeid(T)), T::AssetPath(name)}]);
    }
    // A share of a loaded asset, which outlives the cache; null for an asset the cache did not
    // load (one a test made).
    template <class T>
    static std::shared_ptr<const T> Hold(const T& asset) {
        return std::static_pointer_cast<const T>(asset.weak_from_this().lock());
    }
    // Forgets loaded assets and parsed files.
    static void ClearCache();

private:
    using CacheMap = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>;
    static CacheMap& Cache();
};
