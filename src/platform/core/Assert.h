#pragma once

// A bug-tier check at the core's invariants: a broken one is a programming error, never bad
// content. Live in debug builds (the debug and asan presets), gone in release.
[[noreturn]] void IsleAssertFailed(const char* condition, const char* message, const char* file,
                                   int line);

#ifdef NDEBUG
#define ISLE_ASSERT(condition, message) ((void)0)
#else
#define ISLE_ASSERT(condition, message) \
    ((condition) ? (void)0 : IsleAssertFailed(#condition, message, __FILE__, __LINE__))
#endif
