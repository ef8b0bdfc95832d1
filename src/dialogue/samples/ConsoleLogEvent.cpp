/*
 * Hands a log line's text and type, both read from optional JSON fields, to the event manager's
 * method of the same name.
 */
#include "dialogue/samples/ConsoleLogEvent.h"

#include "dialogue/DialogueEventManager.h"
#include "dialogue/loading/JsonFields.h"

namespace COLLOQUY {

void ConsoleLogEvent::RunEvent() const {
    if (DialogueEventManager* manager = DialogueEventManager::Instance().Get())
        manager->ConsoleLogEvent(Content, logType);
}

void ConsoleLogEvent::ReadFields(JsonFields& fields) {
    fields.Optional("logType", logType);
    fields.Optional("Content", Content);
}

}  // namespace COLLOQUY
