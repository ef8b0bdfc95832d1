#pragma once

#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"

namespace COLLOQUY {

// For scene listeners that name a dialogue asset by its path: loads the asset T when the scene
// is read, so a path that names nothing or a broken file is a problem of the scene, not a log
// line when the listener runs. "" is left to the method (the asset already set).
template <class T>
std::string CheckAssetArgument(const std::string& path, const char* what) {
    if (path.empty()) return {};
    try {
        Assets::Load<T>(path);
        return {};
    } catch (const ContentException& e) {
        return std::string(what) + " '" + path + "' cannot be loaded: " + e.error.ToString();
    }
}

}  // namespace COLLOQUY
