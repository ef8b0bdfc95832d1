#include "platform/runtime/CrashLog.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <typeinfo>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Ready before anything can go wrong: the folder, and room to build the file's name in.
char folder[4096];
char path[4096 + 64];
volatile sig_atomic_t reported = 0;

void Put(int fd, const char* text) {
    ssize_t ignored = write(fd, text, std::strlen(text));
    (void)ignored;
}

void PutNumber(char*& at, long value, int width) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 20);
    while (n < width) digits[n++] = '0';
    while (n > 0) *at++ = digits[--n];
}

// crash-YYYYMMDDTHHMMSSZ.log, from the clock alone (gmtime is not safe in a signal handler).
void MakePath() {
    const long now = static_cast<long>(time(nullptr));
    long days = now / 86400, secs = now % 86400;
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    days += 719468;
    const long era = days / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2);
    char* at = path;
    for (const char* c = folder; *c;) *at++ = *c++;
    for (const char* c = "/crash-"; *c;) *at++ = *c++;
    PutNumber(at, year, 4);
    PutNumber(at, month, 2);
    PutNumber(at, day, 2);
    *at++ = 'T';
    PutNumber(at, secs / 3600, 2);
    PutNumber(at, secs / 60 % 60, 2);
    PutNumber(at, secs % 60, 2);
    for (const char* c = "Z.log"; *c;) *at++ = *c++;
    *at = 0;
}

// The data folder may not exist yet (nothing was saved): made only when there is a report.
void MakeFolders() {
    char partial[sizeof folder];
    for (size_t i = 1; folder[i - 1]; ++i) {
        if (folder[i] != '/' && folder[i] != 0) continue;
        std::memcpy(partial, folder, i);
        partial[i] = 0;
        mkdir(partial, 0755);
    }
}

void Report(const char* what, const char* detail) {
    if (reported) return;
    reported = 1;
    MakePath();
    MakeFolders();
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Put(fd, "isle " ISLE_VERSION " crashed: ");
        Put(fd, what);
        if (detail && *detail) {
            Put(fd, ": ");
            Put(fd, detail);
        }
        Put(fd, "\nbacktrace:\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, fd);
        close(fd);
        Put(STDERR_FILENO, "isle: the game crashed (");
        Put(STDERR_FILENO, what);
        Put(STDERR_FILENO, "); a report is in ");
        Put(STDERR_FILENO, path);
        Put(STDERR_FILENO, "\n");
    } else {
        Put(STDERR_FILENO, "isle: the game crashed (");
        Put(STDERR_FILENO, what);
        Put(STDERR_FILENO, "); no report could be written to ");
        Put(STDERR_FILENO, folder);
        Put(STDERR_FILENO, "\n");
    }
}

void OnSignal(int sig) {
    const char* name = sig == SIGSEGV   ? "signal SIGSEGV"
                       : sig == SIGBUS  ? "signal SIGBUS"
                       : sig == SIGFPE  ? "signal SIGFPE"
                       : sig == SIGILL  ? "signal SIGILL"
                       : sig == SIGABRT ? "signal SIGABRT"
                                        : "a fatal signal";
    Report(name, nullptr);
    // End as the signal would have ended the process: default action, raised again.
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnTerminate() {
    std::string detail;
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            detail = std::string(typeid(x).name()) + ": " + x.what();
        } catch (...) {
            detail = "not a std::exception";
        }
    }
    Report(detail.empty() ? "terminate called" : "an exception nothing caught", detail.c_str());
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

}  // namespace

void CrashLog::Install(const std::filesystem::path& dataDir) {
    std::error_code ec;
    const std::string dir = std::filesystem::absolute(dataDir, ec).string();
    std::strncpy(folder, dir.c_str(), sizeof folder - 1);
    // The first backtrace loads the unwinder, which allocates: not in a signal handler.
    void* warm[1];
    backtrace(warm, 1);
    // A stack of its own, so that running out of stack is reported too.
    static char altStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int sig : kSignals) sigaction(sig, &action, nullptr);
    std::set_terminate(OnTerminate);
}
