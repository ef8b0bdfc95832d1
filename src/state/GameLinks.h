#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ContentError.h"

// The outside addresses of the game, read from assets/settings/links.json: "channel" (the maker's
// video channel page) and "store" (the game's store page). A missing file or entry gives "".
std::string GameLink(std::string_view name);

// `isle check` of the links file: an object of exactly those two web addresses.
std::vector<ContentError> CheckGameLinks(const std::filesystem::path& file);
