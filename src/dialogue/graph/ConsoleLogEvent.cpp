/*
 * Passes the event's text and log type to the installed sink, and does nothing while none is set.
 */
#include "dialogue/graph/ConsoleLogEvent.h"

#include "dialogue/loading/JsonFields.h"

namespace COLLOQUY {

void ConsoleLogEvent::RunEvent() const {
    if (sink) sink(Content, logType);
}

void ConsoleLogEvent::ReadFields(JsonFields& fields) {
    fields.Optional("logType", logType);
    fields.Optional("Content", Content);
}

}  // namespace COLLOQUY
