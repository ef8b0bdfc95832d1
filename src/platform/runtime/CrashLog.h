#pragma once

#include <filesystem>

// When the game dies of a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or of an
// exception nothing caught, writes what happened and a backtrace to
// DIR/crash-<UTC time>.log and tells the player in one line on standard error where it is; the
// process then ends as it would have without the handler (the same signal). The handler only
// uses calls that are safe inside a signal handler; the path is prepared at installation.
namespace CrashLog {
void Install(const std::filesystem::path& dataDir);
}  // namespace CrashLog
