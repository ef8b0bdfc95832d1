#pragma once

// An assets folder of a test's own in the temporary directory: files are written into it and
// it is the assets root until the object goes away.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "support/TempDir.h"

class TempAssets {
public:
    TempAssets() : saved(Assets::Root()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "isle-" + std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests have slashes
        root = MakeTempDir(name);
        Assets::SetRoot(root);
    }
    ~TempAssets() {
        Assets::SetRoot(saved);
        std::filesystem::remove_all(root);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream out(root / rel, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& rel, const std::string& text) const {
        Write(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path saved, root;
};
