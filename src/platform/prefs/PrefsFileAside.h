#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

// Moves a store file that cannot be used out of the way, to "<name>.corrupt-<UTC time>" beside it
// ("-2", "-3", … appended while that name is taken), together with the write-ahead log and the
// other files SQLite keeps next to it, so the moved copy still opens as it was. Never replaces or
// deletes a file. Returns the new path, or nothing with the reason in `error`.
std::optional<std::filesystem::path> MovePrefsFileAside(const std::filesystem::path& file,
                                                        std::chrono::system_clock::time_point now,
                                                        std::string& error);
