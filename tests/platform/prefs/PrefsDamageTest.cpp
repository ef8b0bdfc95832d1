#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

std::map<std::string, PrefsValue> Saved(const PrefsStore& store) {
    std::map<std::string, PrefsValue> all;
    for (const PrefsEntry& e : store.Entries()) all[e.key] = e.value;
    return all;
}

std::vector<std::string> Asides(const TempDir& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dir.Names())
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0) names.push_back(name);
    return names;
}

class PrefsDamage : public ::testing::Test {
protected:
    fs::path File() const { return dir / "prefs.sqlite"; }
    // A saved game: positions, counters and flags, closed cleanly (so all of it is in the file).
    std::map<std::string, PrefsValue> WriteGame() {
        auto store = PrefsStore::Open(File());
        store->SetFloat("x", 94.5f);
        store->SetFloat("y", 22);
        store->SetInt("mushrooms", 12);
        store->SetString("Sable", "true");
        for (int n = 1; n <= 37; ++n)
            store->SetString("isCollected" + std::to_string(n), n % 3 ? "yes" : "");
        return Saved(*store);
    }
    TempDir dir;
    LogCapture log;
};

// A changed byte anywhere in the file either leaves every entry as it was written or is found:
// the file is set aside and only entries whose checksums verify come back. Never is a changed
// value played as if it were true.
TEST_F(PrefsDamage, NoRandomByteDamageIsReadAsTrue) {
    const auto original = WriteGame();
    const std::string bytes = ReadBytes(File());
    std::mt19937 random(19);
    int setAside = 0;
    for (int round = 0; round < 200; ++round) {
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
        std::string damaged = bytes;
        const size_t at = random() % damaged.size();
        damaged[at] = static_cast<char>(damaged[at] ^ (1 + random() % 255));
        WriteBytes(File(), damaged);
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& [key, value] : Saved(*store)) {
            auto it = original.find(key);
            ASSERT_NE(it, original.end()) << "byte " << at << " made a key up: " << key;
            EXPECT_EQ(it->second, value) << "byte " << at << " changed " << key;
        }
        setAside += !Asides(dir).empty();
    }
    EXPECT_GT(setAside, 0);
}

TEST_F(PrefsDamage, AChangedValueIsSetAsideAndTheRestRecovered) {
    auto original = WriteGame();
    Sql(File(), "UPDATE prefs SET value = 99 WHERE key = 'mushrooms'");
    const std::string damaged = ReadBytes(File());
    auto store = PrefsStore::Open(File());
    original.erase("mushrooms");
    EXPECT_EQ(Saved(*store), original);
    EXPECT_EQ(store->GetInt("mushrooms", -1), -1);
    ASSERT_EQ(Asides(dir).size(), 1u);
    EXPECT_TRUE(ReadBytes(dir / Asides(dir)[0]) == damaged);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.Text(LogLevel::Warning).find("with the 40 entries of 41 whose checksums verify"),
              std::string::npos)
        << log.Text(LogLevel::Warning);
    // What was recovered is in the new file, not only in memory.
    store.reset();
    EXPECT_EQ(Saved(*PrefsStore::Open(File())), original);
}

TEST_F(PrefsDamage, AStoreWithoutChecksumsGainsThemKeepingEveryEntry) {
    Sql(File(),
        "PRAGMA application_id = 1230195781; PRAGMA user_version = 1;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('x', 1, 94.5), ('mushrooms', 0, 3), ('Sable', 2, 'true')");
    {
        auto store = PrefsStore::Open(File());
        EXPECT_FALSE(store->IsReadOnly());
        EXPECT_EQ(store->GetFloat("x", 0), 94.5f);
        EXPECT_EQ(store->GetInt("mushrooms"), 3);
        EXPECT_EQ(store->GetString("Sable"), "true");
    }
    EXPECT_TRUE(Asides(dir).empty());
    Sql(File(), "UPDATE prefs SET value = 4 WHERE key = 'mushrooms'");
    EXPECT_EQ(PrefsStore::Open(File())->GetInt("mushrooms", -1), -1);  // now it is checked
}

// A store that cannot be written (here: WAL's shared-memory file cannot be made, as on a
// read-only medium or a full disk) still shows the saved progress; each write fails and says so.
TEST_F(PrefsDamage, AStoreThatCannotBeWrittenIsStillRead) {
    const auto original = WriteGame();
    const std::string bytes = ReadBytes(File());
    fs::create_directory(dir / "prefs.sqlite-shm");
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(Saved(*store), original);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Text(LogLevel::Error).find("can only be read"), std::string::npos);
    EXPECT_FALSE(store->SetInt("mushrooms", 13));
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_EQ(store->GetInt("mushrooms"), 12);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    store.reset();
    EXPECT_TRUE(ReadBytes(File()) == bytes);
    EXPECT_TRUE(Asides(dir).empty());
}

class PrefsCommandOnDamage : public PrefsDamage {
protected:
    int Run(const std::vector<std::string>& args, std::string* err = nullptr) {
        std::ostringstream out, errors;
        const int code = RunPrefsCommand(args, dir.Path(), out, errors);
        if (err) *err = errors.str();
        return code;
    }
};

TEST_F(PrefsCommandOnDamage, LookingNeverMovesAFileAside) {
    WriteBytes(File(), "not a store, just some words");
    std::string err;
    EXPECT_EQ(Run({"list"}, &err), 1);
    EXPECT_NE(err.find("not a usable store"), std::string::npos) << err;
    EXPECT_EQ(Run({"get", "x"}, &err), 1);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"prefs.sqlite"}));
    EXPECT_EQ(ReadBytes(File()), "not a store, just some words");
    // An absent key in a good store is not a failure of the store.
    fs::remove(File());
    WriteGame();
    EXPECT_EQ(Run({"get", "nothing"}, &err), 3);
    EXPECT_EQ(err, "prefs: no key \"nothing\"\n");
}

// Another process reading keeps the flush from finishing; the value is written all the same,
// and the command says exactly that.
TEST_F(PrefsCommandOnDamage, AWriteWhoseFlushWaitsSaysSo) {
    WriteGame();
    sqlite3* reader = nullptr;
    sqlite3_open(File().c_str(), &reader);
    sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
    std::string err;
    EXPECT_EQ(Run({"set", "mushrooms", "int", "13"}, &err), 4);
    EXPECT_NE(err.find("is written"), std::string::npos) << err;
    EXPECT_EQ(err.find("could not write"), std::string::npos) << err;
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(PrefsStore::Open(File())->GetInt("mushrooms"), 13);
}

}  // namespace
