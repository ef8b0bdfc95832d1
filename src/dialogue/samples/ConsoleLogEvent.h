#pragma once

#include <string>
#include <string_view>

#include "dialogue/graph/DialogueEventSO.h"
#include "dialogue/graph/LogType.h"

namespace COLLOQUY {

class JsonFields;

// An event that writes a line to the log through the scene's dialogue event manager.
class ConsoleLogEvent : public DialogueEventSO {
public:
    static constexpr std::string_view kTypeName = "ConsoleLogEvent";

    LogType logType = LogType::Info;
    std::string Content;

    // Without a DialogueEventManager in the scene nothing is written.
    void RunEvent() const override;

    void ReadFields(JsonFields& fields);
};

}  // namespace COLLOQUY
