// Linked into every test program: tests may add components of types made up for one test
// without registering them, and every test starts as a fresh run of the game would.
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// The game's process-wide state outlives a test when the whole program runs in one process: the
// store that serves while none is bound (a test without a store of its own writes there) and
// the loaded assets (the language settings hold the selected language). Each test starts with
// an empty store and nothing loaded, as a test run alone in its own process does.
class FreshRunEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        BindPrefs(nullptr);
        Prefs().DeleteAll();
        Assets::ClearCache();
    }
};

const bool startup = [] {
    TypeRegistry::AllowAdHocTypes();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunEachTest);
    return true;
}();

}  // namespace
