#include "platform/services/ProcessLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Runs in the forked child, where only async-signal-safe calls may be made.
[[noreturn]] void RunGrandchild(char* const* args) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    // The game's own files (the saved state) are no business of the program.
    close_range(3, ~0U, 0);
    execvp(args[0], args);
    _exit(127);
}

}  // namespace

bool ProcessLauncher::LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    // Everything the children need is built before fork: they must not allocate.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The child starts the program and leaves at once, so the program is adopted by init
        // and this process has only the short-lived child to reap.
        const pid_t grandchild = fork();
        if (grandchild == 0) RunGrandchild(args.data());
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
