/*
 * Checks how Application turns links into program launches and reads its platform setting, and how
 * ProcessLauncher starts programs. The fixture puts a recorder in place of the launcher, so most
 * link tests compare argument lists instead of opening anything. Launcher, platform override and
 * environment variables belong to the whole process, so what a test changes has to be put back
 * before the next one runs.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/RunEvents.h"
#include "platform/services/Application.h"
#include "platform/services/ProcessLauncher.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        Application::SetLauncherForTesting(
            [this](const std::vector<std::string>& argv) { launched.push_back(argv); });
    }
    // The recorder captures this, so it must be taken out before the fixture dies. The platform
    // override and the variable would otherwise leak into later tests.
    ~ApplicationTest() override {
        Application::SetLauncherForTesting(nullptr);
        Application::SetPlatformForTesting(std::nullopt);
        unsetenv("ISLE_PLATFORM");
    }
    // One entry per launch, program name first.
    std::vector<std::vector<std::string>> launched;
};

}  // namespace

TEST_F(ApplicationTest, OpensWebAddressesWithTheSystemOpener) {
    // Whatever the address holds reaches the opener as one argument, never a shell.
    Application::OpenURL("https://store.example.com/app/isle");
    // The scheme matches in capitals too, and the address is passed on with its case unchanged.
    Application::OpenURL("HTTP://example.org/");
    Application::OpenURL("https://example.org/a;b&c=$(id)|`id`");
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{
                            {"xdg-open", "https://store.example.com/app/isle"},
                            {"xdg-open", "HTTP://example.org/"},
                            {"xdg-open", "https://example.org/a;b&c=$(id)|`id`"}}));
}

TEST_F(ApplicationTest, RefusesWhatIsNotAWebAddress) {
    LogCapture log;
    for (const char* url :
         {"", "file:///etc/passwd", "--help", "javascript:alert(1)", "https://a b",
          "https://example.org/\n--version", "ftp://example.org", "http:/"})
        Application::OpenURL(url);
    EXPECT_TRUE(launched.empty());
    // One line for each of the eight refused addresses, the empty one included.
    EXPECT_EQ(log.lines.size(), 8u);
}

TEST_F(ApplicationTest, PlatformComesFromTheSetting) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Desktop);
    const std::pair<const char*, RuntimePlatform> cases[] = {{"android", RuntimePlatform::Android},
                                                             {"IPhone", RuntimePlatform::IPhone},
                                                             {"Desktop", RuntimePlatform::Desktop},
                                                             {"", RuntimePlatform::Desktop}};
    // The variable is read again on each call, so a new value takes effect at once. An empty value
    // counts as Desktop.
    for (const auto& [value, expected] : cases) {
        setenv("ISLE_PLATFORM", value, 1);
        EXPECT_EQ(Application::Platform(), expected) << value;
    }
    LogCapture log;
    setenv("ISLE_PLATFORM", "console", 1);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Desktop);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Desktop);
    EXPECT_EQ(log.lines.size(), 1u);  // said once
    // The override wins over the variable, which still holds the unknown name.
    Application::SetPlatformForTesting(RuntimePlatform::IPhone);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::IPhone);
    EXPECT_EQ(Application::PlatformName(RuntimePlatform::IPhone), "IPhone");
}

TEST(ProcessLauncher, StartsTheProgramWithItsArgumentsAsTheyAreAndLeavesNoChild) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("isle-launch-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A shell would split this name and run the substitution.
    const auto target = dir / "a;b $(touch x) `y`";
    // Success is reported before the file need exist, hence the polling below, which gives up
    // after 500 rounds of 10 ms, about 5 seconds.
    ASSERT_TRUE(ProcessLauncher::LaunchDetached({"touch", target.string()}));
    // The started program runs on its own; wait for its work, not for it.
    for (int i = 0; i < 500 && !std::filesystem::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(target));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1u);
    // With WNOHANG a child still running would give 0 and an unreaped one its pid; -1 with ECHILD
    // means this process has no children at all.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    std::filesystem::remove_all(dir);
}

TEST(ProcessLauncher, MissingProgramOrNoArgumentsAreHarmless) {
    // True does not mean the program was found; only an empty list or an empty name is turned down
    // here.
    EXPECT_TRUE(ProcessLauncher::LaunchDetached({"isle-no-such-program-anywhere"}));
    EXPECT_FALSE(ProcessLauncher::LaunchDetached({}));
    EXPECT_FALSE(ProcessLauncher::LaunchDetached({""}));
}

TEST_F(ApplicationTest, EveryLinkIsARunEventAndOnlyOpensWhenLinksMayOpen) {
    std::vector<std::string> events;
    const int sink = RunEvents::AddSink([&](std::string_view category, std::string_view text) {
        events.push_back(std::string(category) + " " + std::string(text));
    });
    Application::SetOpensLinks(false);
    Application::OpenURL("https://example.org/headless");
    // The fixture does not reset this switch, so it has to be left on for later tests.
    Application::SetOpensLinks(true);
    Application::OpenURL("https://example.org/window");
    Application::OpenURL("file:///etc/passwd");
    // The sink writes to a local vector, so it must be removed before that goes out of scope.
    RunEvents::RemoveSink(sink);
    // A refused address makes no event, while a web address makes one even when opening is off.
    EXPECT_EQ(events, (std::vector<std::string>{"link https://example.org/headless",
                                                "link https://example.org/window"}));
    EXPECT_EQ(launched,
              (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/window"}}));
}

TEST_F(ApplicationTest, WithoutAnOpenerOnThePathAClickIsAnError) {
    // Null takes the fixture's recorder out, so the real search for the opener runs.
    Application::SetLauncherForTesting(nullptr);
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::filesystem::path empty = MakeTempDir("isle-no-opener");
    setenv("PATH", empty.c_str(), 1);
    LogCapture log;
    Application::OpenURL("https://example.org/");
    setenv("PATH", saved.c_str(), 1);
    std::filesystem::remove_all(empty);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text(LogLevel::Error);
    EXPECT_NE(log.Text(LogLevel::Error).find("no xdg-open"), std::string::npos);
}
