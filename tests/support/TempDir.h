#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A new, empty folder of our own under the system's temporary folder. Test programs run in
// parallel (and two suites may run at once), so no two may share a fixed name.
inline std::filesystem::path MakeTempDir(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder for " + stem);
    return pattern;
}
