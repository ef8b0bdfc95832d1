#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"

class World;

// `isle check`: reads content files the way the game does, runs nothing, and prints every
// problem as "file: json-pointer: message". Every file is checked by its kind, or reported as
// one isle does not know. A kind is known by where the file lies under assets/, or, for JSON
// anywhere, by its "type". The engine's kinds are built in; game folders add theirs.
class ContentCheck {
public:
    using Checker = std::function<std::vector<ContentError>(const std::filesystem::path& file)>;

    // JSON files in `folder` under assets/, at any depth.
    static void AddChecker(const std::string& folder, Checker checker);
    // Files whose path under assets/ is `pattern`: a path ("settings/links.json"), or a folder
    // and an extension ("video/*.png", at any depth), or only an extension ("*.wav", anywhere).
    static void AddFileKind(std::string pattern, Checker checker);
    // JSON files anywhere, in assets/ or not, whose "type" is one of `typeNames`.
    static void AddTypedChecker(std::vector<std::string> typeNames, const Checker& checker);

    // Paths are files or folders; none means the whole assets folder. Returns the exit code:
    // 0 when nothing is wrong, 2 when something is.
    static int Run(World& world, const std::vector<std::string>& paths, std::ostream& out);
    static std::vector<ContentError> CheckFile(World& world, const std::filesystem::path& file);
};
