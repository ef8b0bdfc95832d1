#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"

namespace COLLOQUY {

// A dialogue event asset, the base of every event that an event node can list. The file's
// "type" says which kind it is.
class DialogueEventSO : public Asset {
public:
    static constexpr std::string_view kTypeName = "DialogueEventSO";

    // Does what the event stands for; the base event does nothing.
    virtual void RunEvent() const {}

    // Events are named by their path under assets/, "dialogue/events/Hello.json".
    static std::string AssetPath(std::string_view name) { return std::string(name); }
    static std::unique_ptr<DialogueEventSO> LoadAsset(const std::filesystem::path& file);
};

}  // namespace COLLOQUY
