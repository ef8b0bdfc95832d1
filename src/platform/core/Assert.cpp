/*
 * Prints the broken condition and its place to stderr, flushes, then aborts the process.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

void IsleAssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken invariant (%s): %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}
