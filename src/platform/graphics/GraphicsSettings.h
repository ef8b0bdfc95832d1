#pragma once

#include <string>
#include <vector>

// The graphics quality levels: named levels, lowest first, and the one in use. The names come
// from "qualityLevels" in assets/project.json (with "defaultQualityLevel" as the start level),
// or are Low, Medium and High starting at High. The front end reads the level and applies it.
class GraphicsSettings {
public:
    static const std::vector<std::string>& QualityNames();
    static int QualityLevel();
    // An index outside the levels is logged and ignored. Without applying expensive changes at
    // once the front end may hold them back (for example antialiasing) until the next scene.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static bool ExpensiveChangesDeferred();

    // Reads the project's levels again and goes back to the start level.
    static void Reset();
};
