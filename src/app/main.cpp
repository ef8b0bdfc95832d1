/*
 * Turns the command line into one of three runs: a preferences command, a content check or the
 * game. Usage errors, help, version and the window query are answered first and exit before the
 * crash log is installed. The asset root is settled before any World is built. Play ends in the
 * headless runner or the front end, and both are handed the same game setup.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/FrontEnd.h"
#include "game/GameSetup.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/ContentCheck.h"
#include "platform/runtime/CrashLog.h"
#include "platform/runtime/Runner.h"
#include "platform/scene/World.h"

namespace {

// --assets, else the folder an installed program carries, else the source tree's (the
// compiled-in default). False when --assets names no folder.
bool ChooseAssets(const std::string& given) {
    if (!given.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(given, ec)) {
            std::fprintf(stderr, "isle: --assets %s: no such folder\n", given.c_str());
            return false;
        }
        // An absolute root keeps its meaning if the working directory changes later.
        Assets::SetRoot(std::filesystem::absolute(given).lexically_normal());
        return true;
    }
    std::error_code ec;
    // On Linux this link points at the running binary. Where it cannot be read, ec is set and the
    // root stays at its default, which is not an error.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto beside = Assets::BesideExecutable(self); !beside.empty()) Assets::SetRoot(beside);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine cmd = ParseCommandLine(args);
    if (!cmd.error.empty()) {
        std::fprintf(stderr, "isle: %s\n%s", cmd.error.c_str(), UsageText());
        return 2;
    }
    RunOptions o = cmd.options;
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("isle %s\n", ISLE_VERSION);
        return 0;
    }
    // The exit status carries the answer: 0 when there is a window, 1 when there is none.
    if (o.hasWindowQuery) return FrontEnd::HasWindow() ? 0 : 1;
    // Preferences commands skip the choice of assets, so a wrong --assets folder does not stop
    // them here.
    if (cmd.kind != ParsedCommandLine::Kind::Prefs && !ChooseAssets(o.assetsDir)) return 2;
    CrashLog::Install(o.dataDir.empty() ? PrefsStore::DefaultDirectory()
                                        : std::filesystem::path(o.dataDir));

    switch (cmd.kind) {
        case ParsedCommandLine::Kind::Prefs: {
            const std::filesystem::path dir = o.dataDir.empty() ? PrefsStore::DefaultDirectory()
                                                                : std::filesystem::path(o.dataDir);
            return RunPrefsCommand(cmd.rest, dir, std::cout, std::cerr);
        }
        case ParsedCommandLine::Kind::Check: {
            World world;
            SetUpGame(world);
            return ContentCheck::Run(world, cmd.rest, std::cout);
        }
        case ParsedCommandLine::Kind::Play:
            break;
    }
    if (!o.headless && FrontEnd::NeedsDisplay() && !FrontEnd::HasWindow()) {
        // Drawing into nothing would play unseen and, without a script or --frames, for ever.
        const std::string length = o.frames >= 0 ? "for " + std::to_string(o.frames) + " frames"
                                   : !o.scriptFile.empty() ? "until the script ends"
                                                           : "for 600 frames";
        std::fprintf(stderr, "isle: no display: playing headless %s; the log goes here%s\n",
                     length.c_str(), o.traceFile.empty() ? "" : " and the trace to its file");
        // Setting the option here is what sends the return below to RunHeadless, just as if the
        // user had asked for it.
        o.headless = true;
    }
    const Runner::Setup setup = [](World& world) { SetUpGame(world); };
    return o.headless ? Runner::RunHeadless(o, setup) : FrontEnd::Run(o, setup);
}
