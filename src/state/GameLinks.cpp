/*
 * Looks up the game's outside addresses in a JSON file and checks that file. GameLink answers a
 * missing or non-string entry with an empty string, while CheckGameLinks reports what is wrong as
 * a list; an empty list means the file passed.
 */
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

std::vector<ContentError> CheckGameLinks(const std::filesystem::path& file) {
    const std::string shown = Assets::Display(file);
    nlohmann::json links;
    try {
        links = Assets::ReadJson(file);
    } catch (const ContentException& e) {
        return {e.error};
    }
    // Stops here for an array or a plain value, because it.key() below throws for anything but an
    // object.
    if (!links.is_object()) return {{shown, "", "expected an object of web addresses"}};
    std::vector<ContentError> problems;
    for (const char* name : {"channel", "store"})
        if (!links.contains(name))
            problems.push_back({shown, "", std::string("missing \"") + name + "\""});
    // For {"channel": 5} the list holds the missing "store" with no place, then "/channel" with an
    // address expected.
    for (auto it = links.begin(); it != links.end(); ++it) {
        const std::string place = "/" + it.key();
        if (it.key() != "channel" && it.key() != "store")
            problems.push_back({shown, place, "unknown link (the links are channel and store)"});
        else if (!it->is_string() || !(it->get<std::string>().starts_with("https://") ||
                                       it->get<std::string>().starts_with("http://")))
            problems.push_back({shown, place, "expected an http or https address"});
    }
    return problems;
}
