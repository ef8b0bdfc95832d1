/*
 * Keeps the quality level names, the current level and the deferral flag in one process-wide
 * state. The first call to any accessor or to SetQualityLevel loads it from the project file, and
 * later calls share that copy. Reset only empties it, so the file is read again on the next use.
 */
#include "platform/graphics/GraphicsSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace {

struct State {
    std::vector<std::string> names;
    int level = 0;
    bool deferred = false;
};

State Load() {
    State s;
    s.names = {"Low", "Medium", "High"};
    // Index of "High", kept when the file is absent or names no levels.
    s.level = 2;
    const auto file = Assets::Root() / "project.json";
    if (!std::filesystem::exists(file)) return s;
    const auto doc = Assets::ReadJson(file);
    const std::string name = Assets::Display(file);
    if (!doc.is_object()) return s;  // the project settings report that
    if (doc.contains("qualityLevels")) {
        const auto& list = doc["qualityLevels"];
        if (!list.is_array() || list.empty())
            throw ContentException(
                {name, "/qualityLevels", "expected a list of quality level names"});
        s.names.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string())
                throw ContentException(
                    {name, "/qualityLevels/" + std::to_string(i), "expected a string"});
            s.names.push_back(list[i].get<std::string>());
        }
        // Without an explicit default the last name wins: four names start at level 3.
        s.level = static_cast<int>(s.names.size()) - 1;
    }
    if (doc.contains("defaultQualityLevel")) {
        const auto& d = doc["defaultQualityLevel"];
        // Runs after the names are replaced, so the bound is the project's own list. Comparing as
        // long long keeps a huge number from being narrowed to int before it is rejected.
        if (!d.is_number_integer() || d.get<long long>() < 0 ||
            d.get<long long>() >= static_cast<long long>(s.names.size()))
            throw ContentException(
                {name, "/defaultQualityLevel", "expected the index of a quality level"});
        s.level = d.get<int>();
    }
    return s;
}

std::optional<State>& Slot() {
    static std::optional<State> state;
    return state;
}

State& Current() {
    auto& slot = Slot();
    // If Load throws, the slot stays empty and the next call tries again.
    if (!slot) slot = Load();
    return *slot;
}

}  // namespace

const std::vector<std::string>& GraphicsSettings::QualityNames() {
    return Current().names;
}

int GraphicsSettings::QualityLevel() {
    return Current().level;
}

void GraphicsSettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    State& s = Current();
    if (index < 0 || index >= static_cast<int>(s.names.size())) {
        Log::Warning("Graphics: no quality level " + std::to_string(index) + " (there are " +
                     std::to_string(s.names.size()) + ")");
        return;
    }
    s.level = index;
    // Set only for an accepted index; a rejected call leaves level and flag as they were.
    s.deferred = !applyExpensiveChanges;
}

bool GraphicsSettings::ExpensiveChangesDeferred() {
    return Current().deferred;
}

// Destroys the names too, so a reference from QualityNames must not be kept across this call.
void GraphicsSettings::Reset() {
    Slot().reset();
}
