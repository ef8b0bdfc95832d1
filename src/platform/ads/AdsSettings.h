#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"

// The advertising settings of the project, assets/settings/ads.json: the service's game
// identifiers (never written in code), the default test mode, and how long the local stand-in
// takes to answer. Format in docs/media.md.
class AdsSettings : public Asset {
public:
    static std::string AssetPath(std::string_view name) {
        return "settings/" + std::string(name) + ".json";
    }
    static std::unique_ptr<AdsSettings> LoadAsset(const std::filesystem::path& file);

    // The project's settings. A missing or broken file is logged once and gives empty
    // identifiers with the stand-in's default delays.
    static const AdsSettings& Get();

    std::string androidGameId;
    std::string iosGameId;
    bool testMode = true;
    // Seconds of real time the stand-in takes for each answer.
    double initializeSeconds = 0.5;
    double loadSeconds = 1.0;
    double showSeconds = 0.5;  // until a full-screen advertisement starts
    double adSeconds = 5.0;    // how long it shows before it completes
};
