// Linked into every test program: tests may add components of types made up for one test
// without registering them.
#include "platform/scene/TypeRegistry.h"

namespace {
const bool adHocTypesAllowed = [] {
    TypeRegistry::AllowAdHocTypes();
    return true;
}();
}  // namespace
