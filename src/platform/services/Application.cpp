/*
 * Hands web addresses to the system's browser and tells which platform the game plays as. The
 * settings behind both are function-local statics, reached through references that the setters
 * assign to. OpenURL takes an address through its steps in order: the form check, the record, the
 * links switch, the test launcher, then the PATH search before a real launch.
 */
#include "platform/services/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/RunEvents.h"
#include "platform/services/ProcessLauncher.h"

namespace {

Application::Launcher& TestLauncher() {
    static Application::Launcher launcher;
    return launcher;
}

bool& OpensLinks() {
    static bool opens = true;
    return opens;
}

// Whether `program` is an executable file in one of PATH's folders.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    // Splits PATH at its colons: "/bin::/opt" gives "/bin", "" and "/opt". An empty entry stands
    // for the current directory, and so does an unset PATH; the last entry has no colon, which
    // ends the loop.
    while (true) {
        const size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        const std::string file = (dir.empty() ? "." : dir) + "/" + program;
        if (access(file.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

std::optional<RuntimePlatform>& TestPlatform() {
    static std::optional<RuntimePlatform> platform;
    return platform;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsWebAddress(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 8));
    const bool scheme = lower.starts_with("http://") || lower.starts_with("https://");
    // A space, control character or DEL anywhere refuses the address; bytes from 0x80 up pass,
    // being compared as unsigned.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    return scheme && clean;
}

}  // namespace

void Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Application: not opening '" + std::string(url) +
                     "': not an http or https address");
        return;
    }
    RunEvents::Record("link", url);
    if (!OpensLinks()) return;
    const std::vector<std::string> argv{"xdg-open", std::string(url)};
    if (TestLauncher()) {
        TestLauncher()(argv);
        return;
    }
    // LaunchDetached cannot tell its caller that the program was not found, so a missing xdg-open
    // is caught before it.
    if (!OnPath(argv[0])) {
        Log::Error("Application: cannot open '" + std::string(url) +
                   "': no xdg-open on PATH to start a browser with");
        return;
    }
    ProcessLauncher::LaunchDetached(argv);
}

void Application::SetOpensLinks(bool opens) {
    OpensLinks() = opens;
}

RuntimePlatform Application::Platform() {
    if (TestPlatform()) return *TestPlatform();
    const char* setting = std::getenv("ISLE_PLATFORM");
    if (!setting || !*setting) return RuntimePlatform::Desktop;
    const std::string value = Lower(setting);
    if (value == "desktop") return RuntimePlatform::Desktop;
    if (value == "android") return RuntimePlatform::Android;
    if (value == "iphone") return RuntimePlatform::IPhone;
    static std::set<std::string> reported;
    // The lowercased value is the key, so "Foo" and then "FOO" give one warning.
    if (reported.insert(value).second)
        Log::Warning("Application: unknown ISLE_PLATFORM '" + std::string(setting) +
                     "'; playing as desktop");
    return RuntimePlatform::Desktop;
}

std::string_view Application::PlatformName(RuntimePlatform platform) {
    // The enumerator's value is the index, so the names must keep the enum's order.
    return EnumNames<RuntimePlatform>::names[static_cast<size_t>(platform)];
}

void Application::SetLauncherForTesting(Launcher launcher) {
    TestLauncher() = std::move(launcher);
}

void Application::SetPlatformForTesting(std::optional<RuntimePlatform> platform) {
    TestPlatform() = platform;
}
