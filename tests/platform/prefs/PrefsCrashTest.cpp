#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// A writer that reports each write once the store has acknowledged it, until it is killed.
[[noreturn]] void Writer(const std::filesystem::path& file, int reportFd, int start) {
    Log::SetStderrEnabled(false);
    auto store = PrefsStore::Open(file);
    for (int i = start;; ++i) {
        const bool ok = store->SetInt("n" + std::to_string(i), i) &&
                        store->SetString("last", std::to_string(i)) &&
                        (i % 50 != 0 || store->Flush());
        if (!ok) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Read and write, as the next launch opens it: a journal a killed writer left is rolled back.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        const int rc = sqlite3_step(s);
        result = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                  : std::string(sqlite3_errmsg(db));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace

// Writer processes killed at random moments (opening, writing, flushing): the file is never
// damaged, and every write the store acknowledged before the kill is there afterwards.
TEST(PrefsCrash, EveryAcknowledgedWriteSurvivesAKillAtAnyMoment) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    std::mt19937 random(2026);
    int acknowledged = -1;  // the highest write acknowledged so far, over all writers
    for (int round = 0; round < 100; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file, fds[1], acknowledged + 1);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        for (int i; read(fds[0], &i, sizeof i) == sizeof i;)
            acknowledged = std::max(acknowledged, i);
        close(fds[0]);

        if (!std::filesystem::exists(file)) {  // killed before it made the file
            ASSERT_EQ(acknowledged, -1) << "round " << round << ": acknowledged writes, no file";
            continue;
        }
        ASSERT_EQ(IntegrityOf(file), "ok") << "round " << round;
        LogCapture log;
        auto store = PrefsStore::Open(file);
        ASSERT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0)
            << "round " << round << ": " << log.Text(LogLevel::Warning);
        for (int i = 0; i <= acknowledged; ++i)
            ASSERT_EQ(store->GetInt("n" + std::to_string(i), -1), i) << "round " << round;
        if (acknowledged >= 0) {
            EXPECT_GE(std::stoi(store->GetString("last", "-1")), acknowledged);
        }
    }
    EXPECT_GT(acknowledged, 100);  // the kills fell among real writes
}
