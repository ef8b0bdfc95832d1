/*
 * Checks what PrefsStore does with the file beneath it: the layout it creates, when writes become
 * visible to others, two stores sharing one file, and files that are damaged, foreign, read-only
 * or impossible to open. The tests work from both sides, with PrefsStore as the subject and RawDb,
 * a plain SQLite connection, preparing files or inspecting them without the store's help. Scopes
 * matter throughout, because closing the last connection normally folds the write-ahead log into
 * the main file and removes it. The last test covers the choice of default directory from the
 * environment.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// A raw connection for building files a store must cope with, and for looking into store files.
class RawDb {
public:
    // Opening creates a missing file, so a test can build a database from nothing. SQLite normally
    // hands back a handle even when opening fails; the error text is read from it, and the
    // destructor still has to close it.
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db);
    }
    ~RawDb() { sqlite3_close(db); }
    // A copy would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* message = nullptr;
        // An SQL error is recorded as a test failure and execution goes on. On success message
        // stays null, which sqlite3_free accepts.
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << message;
        }
        sqlite3_free(message);
    }
    // The first column of every row, as text.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        // If preparing fails, statement stays null: stepping it returns an error instead of a row,
        // finalizing it does nothing, and the caller gets an empty list along with the recorded
        // failure.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // SQL NULL arrives as a null pointer, which must not reach the string constructor.
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(statement);
        return rows;
    }
    sqlite3* Handle() { return db; }

private:
    sqlite3* db = nullptr;
};

class PrefsStoreFile : public ::testing::Test {
protected:
    fs::path File() const { return dir / "prefs.sqlite"; }

    TempDir dir;
};

TEST_F(PrefsStoreFile, OpenCreatesMissingDirectoriesAndAFileOfTheDocumentedLayout) {
    fs::path file = dir / "deep/er/prefs.sqlite";
    {
        // The block closes the store first, so the checks below see what stays in the file after a
        // clean exit.
        auto store = PrefsStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        store->SetFloat("x", 94.5f);
        store->SetInt("mushrooms", 3);
        store->SetString("Sable", "true");
    }
    ASSERT_TRUE(fs::is_regular_file(file));
    RawDb raw(file);
    EXPECT_EQ(raw.Column("PRAGMA application_id"), (std::vector<std::string>{"1230195781"}));
    EXPECT_EQ(raw.Column("PRAGMA user_version"), (std::vector<std::string>{"2"}));
    // WAL mode is recorded in the database itself, which is why a fresh connection reports it.
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
    // Joins each row into one string so that kind and SQLite storage class are checked together:
    // kind 0 is an integer, 1 a real, 2 a text. A float saved as text would show up here.
    EXPECT_EQ(
        raw.Column("SELECT key || ':' || kind || ':' || typeof(value) || ':' || value "
                   "FROM prefs ORDER BY key"),
        (std::vector<std::string>{"Sable:2:text:true", "mushrooms:0:integer:3", "x:1:real:94.5"}));
}

TEST_F(PrefsStoreFile, EachWriteIsInTheFileBeforeTheNextCall) {
    auto writer = PrefsStore::Open(File());
    writer->SetString("Intro", "true");
    writer->SetInt("optionvalue", 2);
    writer->DeleteKey("optionvalue");
    // Another connection sees only committed data.
    RawDb raw(File());
    // The writer is still open and has not been flushed, so what is seen here was committed by the
    // calls themselves, the deletion included.
    EXPECT_EQ(raw.Column("SELECT key || '=' || value FROM prefs"),
              (std::vector<std::string>{"Intro=true"}));
    writer->DeleteAll();
    EXPECT_TRUE(raw.Column("SELECT key FROM prefs").empty());
}

TEST_F(PrefsStoreFile, FlushPutsEveryWriteIntoTheMainFile) {
    auto store = PrefsStore::Open(File());
    store->SetInt("optionvalue", 4);
    // Copying the main file alone leaves out what is only in the write-ahead log.
    auto copyMainFile = [&](const char* name) {
        fs::copy_file(File(), dir / name);
        // The copy is opened as a store of its own, without the log, so a value still in the log
        // reads as the fallback -1. Each copy needs a new name because copy_file fails on an
        // existing target.
        return PrefsStore::Open(dir / name)->GetInt("optionvalue", -1);
    };
    EXPECT_EQ(copyMainFile("before.sqlite"), -1);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(copyMainFile("after.sqlite"), 4);
}

TEST_F(PrefsStoreFile, TwoStoresOnOneFileKeepEveryWrite) {
    auto first = PrefsStore::Open(File());
    auto second = PrefsStore::Open(File());
    // Both stores write a key of their own in each round; "shared" is written by the first in odd
    // rounds and by the second in even ones. Flushes fall in rounds 0, 50, 100 and 150, by the
    // second, first, second and first store, while the other one is open.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(first->SetInt("first" + std::to_string(i), i));
        ASSERT_TRUE(second->SetString("second" + std::to_string(i), std::to_string(i)));
        ASSERT_TRUE((i % 2 ? first : second)->SetInt("shared", i));
        if (i % 50 == 0) {
            ASSERT_TRUE((i % 100 ? first : second)->Flush());
        }
    }
    // The first store never loaded or wrote this key, so the deletion has to act on the file and
    // not just on the entries held in memory.
    ASSERT_TRUE(first->DeleteKey("second7"));
    // Each object reads what the file held when it opened plus its own writes.
    EXPECT_FALSE(first->HasKey("second0"));
    EXPECT_FALSE(second->HasKey("first0"));
    EXPECT_EQ(first->GetInt("shared"), 199);
    // The second store last wrote "shared" in round 198 and does not see the 199 the first wrote
    // afterwards. The file keeps the later value, as the reopened store shows.
    EXPECT_EQ(second->GetInt("shared"), 198);
    first.reset();
    second.reset();

    {
        RawDb raw(File());
        EXPECT_EQ(raw.Column("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
    }
    auto reopened = PrefsStore::Open(File());
    // 200 keys from the first store, 199 from the second after the loss of "second7", and
    // "shared": 400 in all.
    EXPECT_EQ(reopened->Entries().size(), 200u + 199u + 1u);
    EXPECT_EQ(reopened->GetInt("first123"), 123);
    EXPECT_EQ(reopened->GetString("second123"), "123");
    EXPECT_FALSE(reopened->HasKey("second7"));
    EXPECT_EQ(reopened->GetInt("shared"), 199);
}

// What a store file may turn into, built by hand.
struct DamagedFile {
    const char* name;
    void (*make)(const fs::path& file);
};

void WriteStore(const fs::path& file) {
    auto store = PrefsStore::Open(file);
    // 300 values of 40 bytes give 12,000 bytes of data, enough for cutting the file in half to
    // take away real content.
    for (int n = 1; n <= 300; ++n) {
        store->SetString("isCollected" + std::to_string(n), std::string(40, 'y'));
    }
}

const DamagedFile damagedFiles[] = {
    {"Garbage",
     [](const fs::path& file) {
         std::string bytes;
         for (int i = 0; i < 3000; ++i) bytes += "not a store ";
         WriteBytes(file, bytes);
     }},
    {"ForeignDatabase",
     [](const fs::path& file) {
         RawDb(file).Exec(
             "CREATE TABLE scores (name TEXT, points INTEGER);"
             "INSERT INTO scores VALUES ('grim', 12)");
     }},
    {"HandMadeTableWithoutTheMark",
     [](const fs::path& file) {
         // The table has the right name but the file lacks the application id, so a matching name
         // alone must not make it a store.
         RawDb(file).Exec(
             "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value);"
             "INSERT INTO prefs VALUES ('x', 1, 94.0)");
     }},
    {"UnknownLayoutVersion",
     [](const fs::path& file) {
         WriteStore(file);
         RawDb(file).Exec("PRAGMA user_version = 99");
     }},
    {"MarkedButWithoutTheTable",
     [](const fs::path& file) {
         // Layout version 1 is one the store can upgrade, so the missing table is what makes this
         // file unusable.
         RawDb(file).Exec(
             "PRAGMA application_id = 1230195781; PRAGMA user_version = 1;"
             "CREATE TABLE other (a)");
     }},
    {"FloatBeyondTheFloatRange",
     [](const fs::path& file) {
         PrefsStore::Open(file)->SetFloat("x", 94.0f);
         // 1e300 is a valid SQLite real but far above the largest float. Entry x must not come
         // back, as the test accepts only isCollected keys.
         RawDb(file).Exec("UPDATE prefs SET value = 1e300 WHERE key = 'x'");
     }},
    {"TruncatedStore",
     [](const fs::path& file) {
         WriteStore(file);
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    // Header bytes SQLite answers with "readonly database" and "unsupported file format".
    {"DamagedHeaderWriteVersion",
     [](const fs::path& file) {
         WriteStore(file);
         std::string bytes = ReadBytes(file);
         // Byte 18 is the write version, where SQLite knows only 1 and 2. A higher number makes it
         // treat the file as read-only, yet the store has to see damage here and not a file that
         // merely lacks write permission.
         bytes[18] = 7;
         WriteBytes(file, bytes);
     }},
    {"DamagedHeaderSchemaFormat",
     [](const fs::path& file) {
         WriteStore(file);
         std::string bytes = ReadBytes(file);
         // Byte 47 is the low byte of the schema format number, which SQLite supports only up to
         // 4.
         bytes[47] = 99;
         WriteBytes(file, bytes);
     }},
    {"TruncatedToItsHeader",
     [](const fs::path& file) {
         WriteStore(file);
         // SQLite's header is 100 bytes long, so the file still begins like a database but has no
         // complete page.
         fs::resize_file(file, 100);
     }},
};

class PrefsStoreDamagedFile : public PrefsStoreFile,
                              public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(PrefsStoreDamagedFile, IsMovedAsideWithItsBytesAndAFreshStoreIsUsed) {
    GetParam().make(File());
    // With a log beside it, the main file would not be the whole content, and the byte comparison
    // further down would prove less.
    ASSERT_FALSE(fs::exists(fs::path(File()) += "-wal"));
    const std::string original = ReadBytes(File());
    ASSERT_FALSE(original.empty());

    LogCapture log;
    {
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store->IsPersistent());
        // Only entries a store wrote, whose checksums verify, come back.
        for (const PrefsEntry& e : store->Entries()) {
            EXPECT_EQ(e.key.rfind("isCollected", 0), 0u) << e.key;
            EXPECT_EQ(e.value, PrefsValue(std::string(40, 'y'))) << e.key;
        }
        ASSERT_TRUE(store->SetString("Sable", "true"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text(LogLevel::Error);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);

    std::vector<std::string> asides;
    for (const std::string& name : dir.Names()) {
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0) asides.push_back(name);
    }
    // A log moved along would match the same prefix, so one match also means the file went aside
    // alone.
    ASSERT_EQ(asides.size(), 1u) << ::testing::PrintToString(dir.Names());
    // Compared as a whole: a byte dump of a database would drown the report.
    EXPECT_TRUE(ReadBytes(dir / asides[0]) == original);
    EXPECT_NE(log.Text(LogLevel::Warning).find(asides[0]), std::string::npos)
        << log.Text(LogLevel::Warning);
    // The store above is closed by now, so this shows that the replacement file, and not just
    // memory, took the write.
    EXPECT_EQ(PrefsStore::Open(File())->GetString("Sable"), "true");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreDamagedFile, ::testing::ValuesIn(damagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreFile, AnEmptyFileBecomesAStoreInPlace) {
    // SQLite takes a zero-length file for a new, empty database, so there is nothing to set aside.
    WriteBytes(File(), "");
    LogCapture log;
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("mushrooms", 1));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    // The store is still open, which is why its log and shared-memory files are listed too.
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"prefs.sqlite", "prefs.sqlite-shm", "prefs.sqlite-wal"}));
}

TEST_F(PrefsStoreFile, AForeignDatabaseLeavesWithItsWriteAheadLog) {
    {
        RawDb raw(File());
        raw.Exec("PRAGMA journal_mode = WAL; CREATE TABLE scores (points INTEGER)");
        raw.Exec("INSERT INTO scores VALUES (12)");
        // Keep the last rows only in the log, as after a crash of the other program.
        sqlite3_db_config(raw.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        raw.Exec("INSERT INTO scores VALUES (34)");
    }
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite-wal"));
    // Both files have to be read before the store opens, because afterwards they carry other
    // names.
    const std::string mainBytes = ReadBytes(File());
    const std::string logBytes = ReadBytes(dir / "prefs.sqlite-wal");

    LogCapture log;
    ASSERT_TRUE(PrefsStore::Open(File())->IsPersistent());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);

    fs::path aside;
    for (const std::string& name : dir.Names()) {
        // The prefix is 21 characters long, so the search for another dash starts at the
        // timestamp, which has none. Names ending in "-wal" or "-shm" do have one and are skipped,
        // leaving the main file.
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 &&
            name.find('-', 21) == std::string::npos) {
            aside = dir / name;
        }
    }
    ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(dir.Names());
    EXPECT_TRUE(ReadBytes(aside) == mainBytes);
    EXPECT_TRUE(ReadBytes(fs::path(aside) += "-wal") == logBytes);
    // Opened only after the byte comparisons, since closing this connection may fold the log into
    // the database. Finding 34 shows that SQLite still pairs the moved log with its database.
    RawDb moved(aside);
    EXPECT_EQ(moved.Column("SELECT points FROM scores ORDER BY points"),
              (std::vector<std::string>{"12", "34"}));
}

TEST_F(PrefsStoreFile, AFileThatCannotBeUsedLeavesTheStoreInMemory) {
    fs::create_directories(File());       // a directory where the file belongs
    WriteBytes(dir / "plain", "a file");  // and a file where a directory belongs
    const fs::path unusable[] = {File(), dir / "plain" / "prefs.sqlite"};
    for (const fs::path& file : unusable) {
        SCOPED_TRACE(file);
        LogCapture log;
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_NE(log.Text(LogLevel::Error).find(file.string()), std::string::npos);
        // In memory, writes and Flush report success and values read back as usual. IsPersistent
        // is what tells a caller that nothing reaches a file.
        EXPECT_TRUE(store->SetFloat("x", 3.0f));
        EXPECT_EQ(store->GetFloat("x", 94.0f), 3.0f);
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(ReadBytes(dir / "plain"), "a file");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"plain", "prefs.sqlite"}));
}

TEST_F(PrefsStoreFile, AReadOnlyFileIsReadNeitherMovedNorWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    WriteStore(File());
    const std::string original = ReadBytes(File());
    fs::permissions(File(), fs::perms::owner_read);
    // Taking write permission from the directory as well keeps new files, such as a log, from
    // being created beside the store and keeps the store from being renamed.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    auto store = PrefsStore::Open(File());
    EXPECT_TRUE(store->IsReadOnly());
    // All 300 entries must load although the file cannot be written; the one error logged reports
    // that state, before any write is tried.
    EXPECT_EQ(store->Entries().size(), 300u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(store->SetInt("mushrooms", 1));
    EXPECT_EQ(ReadBytes(File()), original);
}

}  // namespace

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string because the pointer
    // from getenv may go stale once the environment changes, and nullopt keeps "was unset" apart
    // from "was empty".
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Restores in reverse, so if a name was set twice, the value saved first, the original
        // one, is put back last.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(PrefsStoreDefaultDirectory, FollowsTheXdgDataHomeThenHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives
    // way to .local/share under HOME. With HOME unset or empty too, the result is the relative
    // path "isle".
    const Case cases[] = {
        {"/data", "/home/u", "/data/isle"},
        {"/data/", "/home/u", "/data/isle"},
        {nullptr, "/home/u", "/home/u/.local/share/isle"},
        {"", "/home/u", "/home/u/.local/share/isle"},
        {"relative/data", "/home/u", "/home/u/.local/share/isle"},
        {nullptr, nullptr, "isle"},
        {nullptr, "", "isle"},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so the real environment is back before the next one starts,
        // even after a failed expectation.
        ScopedEnv env;
        env.Set("XDG_DATA_HOME", c.dataHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(PrefsStore::DefaultDirectory().lexically_normal(), fs::path(c.expected))
            << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
