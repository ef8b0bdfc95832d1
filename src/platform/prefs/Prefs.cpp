/*
 * Hands out the bound store without owning it, or an in-memory fallback created on first need.
 */
#include "platform/prefs/Prefs.h"

namespace {
PrefsStore* bound = nullptr;
}  // namespace

PrefsStore& Prefs() {
    if (bound) return *bound;
    static std::unique_ptr<PrefsStore> fallback = PrefsStore::OpenInMemory();
    return *fallback;
}

void BindPrefs(PrefsStore* store) {
    bound = store;
}
