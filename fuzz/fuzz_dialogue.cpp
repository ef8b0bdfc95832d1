// Dialogue assets (graphs, speakers, language settings, events): checked by their "type" as
// `isle check` checks a file under dialogues/.
#include "FuzzAssets.h"
#include "platform/runtime/ContentCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& world = FuzzAssets::Setup();
    ContentCheck::CheckFile(world, FuzzAssets::Write("dialogues/Fuzz.json", data, size));
    return 0;
}
