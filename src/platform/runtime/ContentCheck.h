#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"

class World;

// `isle check`: reads content files the way the game does, runs nothing, and prints every
// problem as "file: json-pointer: message". Scenes and templates are known here; other asset
// kinds (dialogue graphs, ...) register a checker for their folder under assets/.
class ContentCheck {
public:
    using Checker = std::function<std::vector<ContentError>(const std::filesystem::path& file)>;

    static void AddChecker(std::string folder, Checker checker);

    // Paths are files or folders; none means the whole assets folder. Returns the exit code:
    // 0 when nothing is wrong, 2 when something is.
    static int Run(World& world, const std::vector<std::string>& paths, std::ostream& out);
    static std::vector<ContentError> CheckFile(World& world, const std::filesystem::path& file);
};
