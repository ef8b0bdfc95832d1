#pragma once

#include "platform/prefs/PrefsStore.h"

// The game's saved state: the store the running game opened (an in-memory store until one is
// bound, so components and tests never meet a missing store).
PrefsStore& Prefs();
void BindPrefs(PrefsStore* store);
