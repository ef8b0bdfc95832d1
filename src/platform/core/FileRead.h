#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Reads a whole file into one string, refusing it when it is larger than `limit` bytes, so a
// huge or endless input never takes all memory. The size is checked before reading and again
// while reading (the file may grow). On failure `error` says why ("cannot be read", "is a
// folder", "is larger than N MiB").
std::optional<std::string> ReadFileCapped(const std::filesystem::path& file, std::size_t limit,
                                          std::string& error);

// The largest files the game reads. Content files are far smaller: these only keep a broken or
// hostile file from exhausting memory.
namespace FileLimits {
constexpr std::size_t kJson = 64u << 20;         // scenes, templates, dialogue and settings
constexpr std::size_t kSound = 256u << 20;       // WAV files
constexpr std::size_t kInputScript = 16u << 20;  // headless input scripts
}  // namespace FileLimits
