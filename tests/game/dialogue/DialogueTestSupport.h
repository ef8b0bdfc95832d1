#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace dialogue_test {

// An assets folder of its own for one test: files are written into it, and the game's folder is
// the assets root again afterwards.
class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("isle-dialogue-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root);
        Assets::SetRoot(root);
    }
    ~TempAssets() {
        Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::filesystem::path Write(std::string_view relative, std::string_view text) const {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path Path(std::string_view relative) const { return root / relative; }

private:
    std::filesystem::path root;
};

// Collects log lines as "level: text" instead of printing them, for as long as it lives.
class LogLines {
public:
    LogLines() {
        Log::SetStderrEnabled(false);
        id = Log::AddSink([this](LogLevel level, std::string_view text) {
            lines.push_back(std::string(LogLevelName(level)) + ": " + std::string(text));
        });
    }
    ~LogLines() {
        Log::RemoveSink(id);
        Log::SetStderrEnabled(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines;

private:
    int id;
};

}  // namespace dialogue_test
