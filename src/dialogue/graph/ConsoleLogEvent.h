#pragma once

#include <string>
#include <string_view>

#include "dialogue/graph/DialogueEventSO.h"
#include "dialogue/graph/LogType.h"

namespace COLLOQUY {

class JsonFields;

// An event that writes a line to the log through the scene's dialogue event manager. The
// record lives with the graph so that the readers know it; the manager sits above and installs
// itself as the sink when it is created.
class ConsoleLogEvent : public DialogueEventSO {
public:
    static constexpr std::string_view kTypeName = "ConsoleLogEvent";
    using Sink = void (*)(const std::string& content, LogType type);

    LogType logType = LogType::Info;
    std::string Content;

    // Without a DialogueEventManager in the scene nothing is written.
    void RunEvent() const override;

    void ReadFields(JsonFields& fields);

    static void SetSink(Sink newSink) { sink = newSink; }

private:
    inline static Sink sink = nullptr;
};

}  // namespace COLLOQUY
