#include "dialogue/DialogueTypes.h"

#include "dialogue/DialogueEventManager.h"
#include "dialogue/DialogueGetData.h"
#include "dialogue/TriggerArea.h"
#include "platform/scene/Reflector.h"

void RegisterDialogueTypes() {
    using namespace COLLOQUY;
    RegisterType<DialogueGetData>("DialogueGetData");
    RegisterType<DialogueEventManager>("DialogueEventManager");
    RegisterType<TriggerArea>("TriggerArea");
}
