/*
 * Checks what a log sink hears. Entries arrive with their level until the sink is removed, and
 * control characters reach it already escaped. Both tests turn stderr off and on again, because
 * that switch is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EscapeControl.h"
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

TEST(Log, EntriesStayOneLineWithControlCharactersEscaped) {
    Log::SetStderrEnabled(false);
    std::vector<std::string> seen;
    int id = Log::AddSink([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
    // The length is passed because the text holds a zero byte, where a plain C string would end
    // after "d".
    Log::Error(std::string("a\nb\rc\x1b[2Jd\0e\tf\x7f", 15));
    Log::RemoveSink(id);
    Log::SetStderrEnabled(true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "a\\nb\\rc\\x1b[2Jd\\x00e\\tf\\x7f");
    // Escaping what is already escaped changes nothing.
    EXPECT_EQ(EscapeControl(seen[0]), seen[0]);
}
