#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

TEST(Log, SinksReceiveEntriesUntilRemoved) {
    Log::SetStderrEnabled(false);
    std::vector<std::string> seen;
    int id = Log::AddSink([&](LogLevel level, std::string_view text) {
        seen.push_back(std::string(LogLevelName(level)) + ":" + std::string(text));
    });
    Log::Info("GRIM");
    Log::Warning("w");
    Log::RemoveSink(id);
    Log::Error("after");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"info:GRIM", "warning:w"}));
}
