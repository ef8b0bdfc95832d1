/*
 * Reads the advertising settings from JSON and checks them strictly: LoadAsset stops at the first
 * problem by throwing a ContentException that names the place in the file. Get turns that
 * exception into one log line and default settings, so its callers need no error handling of their
 * own for bad content.
 */
#include "platform/ads/AdsSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

std::unique_ptr<AdsSettings> AdsSettings::LoadAsset(const std::filesystem::path& file) {
    const std::string shown = Assets::Display(file);
    const nlohmann::json doc = Assets::ReadJson(file);
    // Always throws, so the code after each call can rely on the condition that was checked.
    auto fail = [&](const std::string& place, const std::string& why) {
        throw ContentException({shown, place, why});
    };
    if (!doc.is_object()) fail("", "expected an object");
    auto s = std::make_unique<AdsSettings>();
    auto gameId = [&](const char* key, std::string& out) {
        const std::string place = std::string("/") + key;
        // Must come before the lookup: indexing a const JSON object with a key it lacks is
        // undefined.
        if (!doc.contains(key)) fail(place, "missing game identifier");
        const auto& v = doc[key];
        // The identifier has to be a string of digits: "1234" passes, while the number 1234, ""
        // and "12a4" are refused.
        if (!v.is_string() || v.get<std::string>().empty() ||
            v.get<std::string>().find_first_not_of("0123456789") != std::string::npos)
            fail(place, "expected a game identifier of digits");
        out = v.get<std::string>();
    };
    // Runs before the required keys are read, so a misspelt "androidGameID" is reported as unknown
    // rather than as a missing identifier.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "androidGameId" && it.key() != "iosGameId" && it.key() != "testMode" &&
            it.key() != "standIn")
            fail("/" + it.key(), "unknown key");
    gameId("androidGameId", s->androidGameId);
    gameId("iosGameId", s->iosGameId);
    if (doc.contains("testMode")) {
        if (!doc["testMode"].is_boolean()) fail("/testMode", "expected true or false");
        s->testMode = doc["testMode"].get<bool>();
    }
    if (doc.contains("standIn")) {
        const auto& standIn = doc["standIn"];
        if (!standIn.is_object()) fail("/standIn", "expected an object of delays");
        for (auto it = standIn.begin(); it != standIn.end(); ++it) {
            const std::string place = "/standIn/" + it.key();
            // Picks the field to fill; delays the file leaves out keep their defaults. With only
            // "adSeconds": 2, loadSeconds stays 1.0.
            double* target = it.key() == "initializeSeconds" ? &s->initializeSeconds
                             : it.key() == "loadSeconds"     ? &s->loadSeconds
                             : it.key() == "showSeconds"     ? &s->showSeconds
                             : it.key() == "adSeconds"       ? &s->adSeconds
                                                             : nullptr;
            if (!target) fail(place, "unknown key");
            if (!it.value().is_number() || it.value().get<double>() < 0)
                fail(place, "expected seconds of at least 0");
            *target = it.value().get<double>();
        }
    }
    return s;
}

const AdsSettings& AdsSettings::Get() {
    try {
        return Assets::Load<AdsSettings>("ads");
    } catch (const ContentException& e) {
        // Static, so repeated calls with a broken file log the error once per run.
        static bool reported = false;
        if (!reported) Log::Error(e.error.ToString());
        reported = true;
        // Static as well, because the caller receives a reference that must outlive this call.
        static const AdsSettings fallback;
        return fallback;
    }
}
