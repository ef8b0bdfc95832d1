#include <cstdio>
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

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine cmd = ParseCommandLine(args);
    if (!cmd.error.empty()) {
        std::fprintf(stderr, "isle: %s\n%s", cmd.error.c_str(), UsageText());
        return 2;
    }
    const RunOptions& o = cmd.options;
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("isle %s\n", ISLE_VERSION);
        return 0;
    }
    if (o.hasWindowQuery) return FrontEnd::HasWindow() ? 0 : 1;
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
    const Runner::Setup setup = [](World& world) { SetUpGame(world); };
    return o.headless ? Runner::RunHeadless(o, setup) : FrontEnd::Run(o, setup);
}
