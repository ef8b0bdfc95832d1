#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The project's named layers, tags and scene build list, read from assets/project.json.
class ProjectSettings {
public:
    static constexpr int kLayerCount = 32;

    // The settings of the current assets folder, read on first use (built-ins if it has none).
    static const ProjectSettings& Get();
    static void Reset();

    std::optional<int> LayerIndex(std::string_view name) const;
    const std::string& LayerName(int index) const { return layers[static_cast<size_t>(index)]; }
    bool HasTag(std::string_view tag) const;
    // The index of a scene in the build list, which decides what reloading "the active scene"
    // loads.
    std::optional<int> BuildIndex(std::string_view scene) const;
    const std::vector<std::string>& Scenes() const { return scenes; }

private:
    std::array<std::string, kLayerCount> layers;
    std::vector<std::string> tags;
    std::vector<std::string> scenes;
};
