// Headless input scripts: parsed whole, then checked to be one line per error.
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InputScriptResult r = InputScript::Parse(text, "fuzz.txt");
    if (r.script.has_value() == !r.error.empty()) __builtin_trap();
    for (char c : r.error)
        if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();  // one line, no control bytes
    return 0;
}
