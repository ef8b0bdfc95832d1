#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldCodec.h"

enum class RuntimePlatform { Desktop, Android, IPhone };

template <>
struct EnumNames<RuntimePlatform> {
    static constexpr std::array names{"Desktop", "Android", "IPhone"};
};

// The running program's dealings with the system around it.
class Application {
public:
    // Opens a web address in the system's browser through xdg-open, started with an argument
    // vector (no shell) and not waited for; the outcome is not checked. Only http and https
    // addresses are opened: anything else is logged and ignored, so that content can never
    // make the opener start a program or read a local file. Every address that passes is
    // recorded as the run event "link URL"; with no xdg-open on PATH that is logged as an error.
    static void OpenURL(std::string_view url);
    // Whether OpenURL starts a browser at all; a headless run only records the address.
    static void SetOpensLinks(bool opens);

    // The platform the game plays as, from the environment variable ISLE_PLATFORM ("desktop",
    // "android" or "iphone", any case); desktop when unset. An unknown value is logged once
    // and counts as desktop.
    static RuntimePlatform Platform();
    static std::string_view PlatformName(RuntimePlatform platform);

    // Tests: where OpenURL's argument vector goes instead of a new process (null restores the
    // real launcher), and a platform that overrides the setting (nullopt removes it).
    using Launcher = std::function<void(const std::vector<std::string>& argv)>;
    static void SetLauncherForTesting(Launcher launcher);
    static void SetPlatformForTesting(std::optional<RuntimePlatform> platform);
};
