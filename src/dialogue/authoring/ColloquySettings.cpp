/*
 * Reads the authoring tool's settings from a JSON file and maps asset names to paths. The reader
 * returns a result object, which the loader unwraps through TakeOrThrow.
 */
#include "dialogue/authoring/ColloquySettings.h"

#include "dialogue/loading/DialogueAssetReaders.h"

namespace COLLOQUY {

std::string ColloquySettings::AssetPath(std::string_view name) {
    // A slash marks a path, returned unchanged; a bare "Tool" becomes "dialogue/Tool.json".
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return "dialogue/" + std::string(name) + ".json";
}

DialogueAssetRead<ColloquySettings> ReadColloquySettingsFile(const std::filesystem::path& file) {
    // Each key is read into a member that already holds its default from the class.
    return ReadDialogueAssetFile<ColloquySettings>(file, [](JsonFields& f, ColloquySettings& s) {
        f.Optional("DialogueTemplate", s.DialogueTemplate);
        f.Optional("Theme", s.Theme);
        f.Optional("AutoSave", s.AutoSave);
        f.Optional("AutoSaveInterval", s.AutoSaveInterval);
        f.Optional("AutoSaveLogs", s.AutoSaveLogs);
        f.Optional("ManualSaveLogs", s.ManualSaveLogs);
        f.Optional("LoadLogs", s.LoadLogs);
    });
}

std::unique_ptr<ColloquySettings> ColloquySettings::LoadAsset(const std::filesystem::path& file) {
    return TakeOrThrow(ReadColloquySettingsFile(file));
}

}  // namespace COLLOQUY
