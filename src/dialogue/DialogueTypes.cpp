#include "dialogue/DialogueTypes.h"

#include "dialogue/DialogueEventManager.h"
#include "dialogue/DialogueGetData.h"
#include "dialogue/DialogueManager.h"
#include "dialogue/DialogueUIManager.h"
#include "dialogue/samples/DemoPlayer.h"
#include "dialogue/samples/LayoutElementWithMaxValues.h"
#include "dialogue/samples/TriggerArea.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/LayoutElement.h"

void RegisterDialogueTypes() {
    using namespace COLLOQUY;
    RegisterType<DialogueGetData>("DialogueGetData");
    // The runner before the screen, so that a line the runner changes in its Tick shows on the
    // screen in the same frame.
    RegisterType<DialogueManager, DialogueGetData>("DialogueManager");
    RegisterType<DialogueUIManager>("DialogueUIManager");
    RegisterType<LayoutElementWithMaxValues, LayoutElement>("LayoutElementWithMaxValues");
    RegisterType<DialogueEventManager>("DialogueEventManager");
    RegisterType<TriggerArea>("TriggerArea");
    RegisterType<DemoPlayer>("DemoPlayer");
}
