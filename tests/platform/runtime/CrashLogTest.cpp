/*
 * Checks what CrashLog leaves behind when a process dies, by a signal or by an uncaught exception.
 * Each test lets a forked child crash, while the parent collects the child's stderr through a
 * pipe, its exit status and the report file, then judges them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/runtime/CrashLog.h"
#include "support/TempDir.h"

namespace {

struct Crash {
    // Raw waitpid status, to be read with WIFSIGNALED and WTERMSIG.
    int status = 0;
    std::string stderrText;
    std::string report;  // the one crash-*.log written, or empty
    int reports = 0;
};

// Runs `die` in a child process with the crash log installed for `dir`.
Crash RunChild(const std::filesystem::path& dir, const std::function<void()>& die) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        CrashLog::Install(dir);
        die();
        // Reached only if die() returns. It ends the child without running the rest of the
        // parent's tests, and the normal exit then fails the WIFSIGNALED check.
        _exit(0);
    }
    // The read loop ends only when no write end is open, so the parent must close its own.
    close(pipeFds[1]);
    Crash crash;
    char buffer[4096];
    // Drained before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        crash.stderrText.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    waitpid(child, &crash.status, 0);
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("crash-", 0) == 0 && e.path().extension() == ".log") {
            ++crash.reports;
            std::ifstream in(e.path());
            crash.report.assign(std::istreambuf_iterator<char>(in), {});
            // The line on stderr must name the report file.
            EXPECT_NE(crash.stderrText.find(e.path().string()), std::string::npos)
                << crash.stderrText;
        }
    }
    return crash;
}

}  // namespace

TEST(CrashLog, AFatalSignalLeavesABacktraceAndOneLineForThePlayer) {
    // The data folder is made only when a report is written.
    const auto parent = MakeTempDir("isle-crash-test");
    const auto dir = parent / "data" / "isle";
    const Crash crash = RunChild(dir, [] { std::raise(SIGSEGV); });
    // Removed before the assertions, since a failed ASSERT leaves the test at once.
    std::filesystem::remove_all(parent);
    ASSERT_TRUE(WIFSIGNALED(crash.status));
    EXPECT_EQ(WTERMSIG(crash.status), SIGSEGV);  // ends as the signal would have ended it
    ASSERT_EQ(crash.reports, 1);
    EXPECT_NE(crash.report.find("crashed: signal SIGSEGV"), std::string::npos) << crash.report;
    EXPECT_NE(crash.report.find("backtrace:\n"), std::string::npos);
    // The two lines checked above make only two line ends; more than three means that further
    // lines follow.
    EXPECT_GT(std::count(crash.report.begin(), crash.report.end(), '\n'), 3);
    EXPECT_EQ(std::count(crash.stderrText.begin(), crash.stderrText.end(), '\n'), 1)
        << crash.stderrText;
}

TEST(CrashLog, AnUncaughtExceptionIsReportedOnceWithItsMessage) {
    const auto dir = MakeTempDir("isle-crash-test");
    // Thrown on a thread of its own, where the test framework cannot catch it.
    const Crash crash = RunChild(
        dir, [] { std::thread([] { throw std::runtime_error("the boat sank"); }).join(); });
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFSIGNALED(crash.status));
    EXPECT_EQ(WTERMSIG(crash.status), SIGABRT);
    // std::terminate ends in SIGABRT, so one crash passes two stages; it must still leave a single
    // report.
    ASSERT_EQ(crash.reports, 1);
    EXPECT_NE(crash.report.find("an exception nothing caught"), std::string::npos) << crash.report;
    EXPECT_NE(crash.report.find("the boat sank"), std::string::npos) << crash.report;
}
