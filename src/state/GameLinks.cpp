#include "state/GameLinks.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

std::string GameLink(std::string_view name) {
    try {
        const nlohmann::json links = Assets::ReadJson(Assets::Resolve("settings/links.json"));
        const auto it = links.find(std::string(name));
        if (it != links.end() && it->is_string()) return it->get<std::string>();
    } catch (const ContentException& e) {
        Log::Warning(e.what());
    }
    return {};
}
