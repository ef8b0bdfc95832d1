/*
 * Runs RunPrefsCommand in-process against a temporary data directory and checks its exit code,
 * standard output and error text. The codes expected here are 0 for success, 1 for a store that
 * cannot be used, 2 for bad arguments and 3 for an absent key. A call hands over only a directory,
 * so whatever one command leaves for the next travels through prefs.sqlite. Where the printed text
 * cannot settle a question, such as the kind of a value or its exact bits, a test opens the same
 * file with PrefsStore.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/PrefsStore.h"

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class PrefsCommand : public ::testing::Test {
protected:
    Outcome Run(const std::vector<std::string>& args) { return RunIn(dir.Path(), args); }

    // Takes the directory as a parameter so that tests can also aim a command at a path that is
    // missing or is not a directory.
    static Outcome RunIn(const std::filesystem::path& dataDir,
                         const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        int code = RunPrefsCommand(args, dataDir, out, err);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path File() const { return dir / "prefs.sqlite"; }

    TempDir dir;
    LogCapture log;
};

TEST_F(PrefsCommand, BadArgumentsExitWithTwoAndLeaveTheStoreAlone) {
    // The groups are: wrong command word or argument count, unknown kind, then text that is not
    // wholly a number of the kind. Command words and kinds are case-sensitive. The ints lie one
    // step outside the 32-bit range at either end. 1e39 is above the largest float (about 3.4e38)
    // and 1e-50 is below the smallest denormal (about 1.4e-45), so neither may be stored as
    // infinity or zero.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"lst"},
        {"LIST"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"delete"},
        {"wipe", "now"},
        {"set", "k", "int"},
        {"set", "k", "int", "1", "2"},
        {"set", "k", "double", "1"},
        {"set", "k", "Int", "1"},
        {"set", "k", "int", ""},
        {"set", "k", "int", "12abc"},
        {"set", "k", "int", " 12"},
        {"set", "k", "int", "12 "},
        {"set", "k", "int", "+12"},
        {"set", "k", "int", "1.5"},
        {"set", "k", "int", "0x10"},
        {"set", "k", "int", "2147483648"},
        {"set", "k", "int", "-2147483649"},
        {"set", "k", "float", ""},
        {"set", "k", "float", "abc"},
        {"set", "k", "float", "1.5f"},
        {"set", "k", "float", "1,5"},
        {"set", "k", "float", "1e39"},
        {"set", "k", "float", "1e-50"},
        {"set", "k", "float", "inf"},
        {"set", "k", "float", "-inf"},
        {"set", "k", "float", "nan"},
        {"set", "k", "float", "NaN"},
    };
    for (const auto& args : cases) {
        Outcome outcome = Run(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("usage: isle prefs"), std::string::npos) << outcome.err;
    }
    // One directory serves all the cases, so a single look at the end shows that no rejected
    // command, not even a set with a good key, created a file.
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(PrefsCommand, EditsAndShowsTheStoreStepByStep) {
    struct Step {
        std::vector<std::string> args;
        int code;
        std::string out;
    };
    // The steps build on each other, so their order matters. An empty string prints as a bare
    // newline with code 0, which keeps it apart from an absent key with code 3. The list is in
    // byte order, with "Password" and "Sable" before the lower-case keys. Setting x as a string
    // replaces its float, kind included, and deleting x a second time still succeeds.
    const std::vector<Step> steps = {
        {{"list"}, 0, ""},
        {{"get", "x"}, 3, ""},
        {{"set", "x", "float", "94.5"}, 0, ""},
        {{"set", "Sable", "string", "true"}, 0, ""},
        {{"set", "mushrooms", "int", "-2147483648"}, 0, ""},
        {{"set", "y", "float", "0.1"}, 0, ""},
        {{"set", "Password", "string", ""}, 0, ""},
        {{"get", "y"}, 0, "0.1\n"},
        {{"get", "mushrooms"}, 0, "-2147483648\n"},
        {{"get", "Password"}, 0, "\n"},
        {{"get", "sable"}, 3, ""},
        {{"list"},
         0,
         "Password\tstring\t\n"
         "Sable\tstring\ttrue\n"
         "mushrooms\tint\t-2147483648\n"
         "x\tfloat\t94.5\n"
         "y\tfloat\t0.1\n"},
        {{"set", "x", "string", "shore"}, 0, ""},
        {{"get", "x"}, 0, "shore\n"},
        {{"delete", "x"}, 0, ""},
        {{"get", "x"}, 3, ""},
        {{"delete", "x"}, 0, ""},
        {{"wipe"}, 0, ""},
        {{"list"}, 0, ""},
        {{"set", "Intro", "string", "true"}, 0, ""},
        {{"list"}, 0, "Intro\tstring\ttrue\n"},
    };
    for (const Step& step : steps) {
        Outcome outcome = Run(step.args);
        SCOPED_TRACE(::testing::PrintToString(step.args));
        EXPECT_EQ(outcome.code, step.code);
        EXPECT_EQ(outcome.out, step.out);
        // An absent key is said, on its own exit code.
        if (step.code == 3)
            EXPECT_NE(outcome.err.find("no key"), std::string::npos) << outcome.err;
        else
            EXPECT_EQ(outcome.err, "");
    }
    // The capture spans the whole test, so this covers every step: ordinary use, absent keys
    // included, logs no warning or error.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsCommand, ReadingNeverCreatesAStore) {
    EXPECT_EQ(Run({"list"}).code, 0);
    EXPECT_EQ(Run({"get", "x"}).code, 3);
    EXPECT_TRUE(dir.Names().empty());
    // Two levels are missing here. Checking the outer one is enough, as the inner one cannot exist
    // without it.
    const auto missing = dir / "not" / "there";
    EXPECT_EQ(RunIn(missing, {"list"}).code, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "not"));
}

TEST_F(PrefsCommand, ValuesSetByTheCommandHaveTheirKindsInTheStore) {
    ASSERT_EQ(Run({"set", "SensitivityValue", "float", "250.75"}).code, 0);
    ASSERT_EQ(Run({"set", "GraphicsQuality", "int", "2"}).code, 0);
    ASSERT_EQ(Run({"set", "Intro", "string", "12"}).code, 0);
    auto store = PrefsStore::Open(File());
    EXPECT_EQ(store->GetFloat("SensitivityValue", 0.0f), 250.75f);
    EXPECT_EQ(store->GetInt("GraphicsQuality"), 2);
    // The text "12" was saved as a string, so reading it as an int gives the fallback -1 and not a
    // parsed 12.
    EXPECT_EQ(store->GetInt("Intro", -1), -1);
    EXPECT_EQ(store->GetString("Intro"), "12");
}

TEST_F(PrefsCommand, PrintedFloatsReadBackToTheSameFloat) {
    // Chosen to strain the decimal text: fractions with no exact binary form, 2^24, where
    // neighbouring floats start to lie 2 apart, a value needing seven digits, and the ends of the
    // normal and denormal ranges.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            16777216.0f,
                            94.00001f,
                            -2.5e-30f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max()};
    {
        // Written through the store, not the command, so the expected bits have not passed through
        // the parser. The block closes the store before the commands open the file.
        auto store = PrefsStore::Open(File());
        for (size_t i = 0; i < std::size(values); ++i) {
            store->SetFloat("f" + std::to_string(i), values[i]);
        }
    }
    for (size_t i = 0; i < std::size(values); ++i) {
        Outcome printed = Run({"get", "f" + std::to_string(i)});
        ASSERT_EQ(printed.code, 0);
        ASSERT_EQ(printed.out.back(), '\n');
        std::string text = printed.out.substr(0, printed.out.size() - 1);
        // Comparing bit patterns leaves no tolerance: the printed digits must lead back to exactly
        // this float.
        EXPECT_EQ(std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr)),
                  std::bit_cast<uint32_t>(values[i]))
            << text;
        // Written back through the command, the stored bits stay the same.
        ASSERT_EQ(Run({"set", "g", "float", text}).code, 0);
        EXPECT_EQ(std::bit_cast<uint32_t>(PrefsStore::Open(File())->GetFloat("g", 0.0f)),
                  std::bit_cast<uint32_t>(values[i]))
            << text;
    }
}

TEST_F(PrefsCommand, AStoreThatCannotBeUsedIsARuntimeError) {
    std::filesystem::create_directories(File());  // a directory where the file belongs
    WriteBytes(dir / "plain", "x");               // a file where the data directory belongs
    struct Case {
        std::filesystem::path dataDir;
        std::vector<std::string> args;
    };
    // With a directory in place of the file, all five commands must fail, the reading ones too.
    // Under "plain" only writing commands are tried.
    const Case cases[] = {
        {dir.Path(), {"list"}},
        {dir.Path(), {"get", "x"}},
        {dir.Path(), {"set", "x", "int", "1"}},
        {dir.Path(), {"delete", "x"}},
        {dir.Path(), {"wipe"}},
        {dir / "plain", {"set", "x", "int", "1"}},
        {dir / "plain", {"wipe"}},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunIn(c.dataDir, c.args);
        SCOPED_TRACE(c.dataDir.string() + " " + ::testing::PrintToString(c.args));
        EXPECT_EQ(outcome.code, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("prefs.sqlite"), std::string::npos) << outcome.err;
    }
    // The same two names remain, so the directory standing at prefs.sqlite was not moved aside as
    // a damaged store would be.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"plain", "prefs.sqlite"}));
}

}  // namespace
