#pragma once

#include <string>
#include <string_view>

// The outside addresses of the game, read from assets/settings/links.json: "channel" (the maker's
// video channel page) and "store" (the game's store page). A missing file or entry gives "".
std::string GameLink(std::string_view name);
