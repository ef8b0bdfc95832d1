#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ContentError.h"

// The project's named layers, tags and scene build list, read from assets/project.json.
class ProjectSettings {
public:
    static constexpr int kLayerCount = 32;

    // The settings of the current assets folder, read on first use (built-ins if it has none).
    static const ProjectSettings& Get();
    static void Reset();
    // Reads a project file as Get does, and checks that the scenes of the build list exist;
    // every problem found.
    static std::vector<ContentError> Check(const std::filesystem::path& file);

    std::optional<int> LayerIndex(std::string_view name) const;
    const std::string& LayerName(int index) const { return layers[static_cast<size_t>(index)]; }
    bool HasTag(std::string_view tag) const;
    // The index of a scene in the build list, which decides what reloading "the active scene"
    // loads.
    std::optional<int> BuildIndex(std::string_view scene) const;
    const std::vector<std::string>& Scenes() const { return scenes; }

private:
    static std::unique_ptr<ProjectSettings> Read(const std::filesystem::path& file);

    std::array<std::string, kLayerCount> layers;
    std::vector<std::string> tags;
    std::vector<std::string> scenes;
};
