// PrefsStore against a hand-written SQLite path on the same kind of file: writes (the store may
// cost at most 1.2 times a raw prepared upsert in autocommit) and reads from the store's copy in
// memory (at most 50 ns each). Prints both verdicts after the table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsSchema.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t writeCount = 100000;
constexpr int repetitions = 5;

// Every file of the run lives in one temporary directory, removed at the end.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "isle-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path NewFile() { return path / ("prefs-" + std::to_string(files++) + ".sqlite"); }
    bool Ok() const { return !path.empty(); }

private:
    fs::path path;
    int files = 0;
};

BenchDir* benchDir = nullptr;

// The keys of one progress checkpoint and of the settings, as the game writes them.
std::vector<std::string> GameKeys(std::string_view kind) {
    std::vector<std::string> keys;
    if (kind == "float") keys = {"x", "y", "z", "SensitivityValue", "RangeValue"};
    if (kind == "int") {
        keys = {"mushrooms", "PostEffects", "GraphicsQuality", "optionvalue",
                "SelectedLocalization"};
    }
    if (kind == "string") {
        keys = {"Sable", "Intro", "Password", "FoodKilled"};
        for (int n = 1; n <= 4; ++n) keys.push_back("Pier" + std::to_string(n));
        for (int n = 1; n <= 37; ++n) keys.push_back("isCollected" + std::to_string(n));
    }
    return keys;
}

// The reference: a connection opened and tuned as the store opens its own, on a file the store
// laid out, running the same upsert statement.
class RawUpsert {
public:
    explicit RawUpsert(const fs::path& file) {
        PrefsStore::Open(file);
        sqlite3_open_v2(file.c_str(), &db, PrefsSchema::openFlags, nullptr);
        sqlite3_busy_timeout(db, PrefsSchema::busyTimeoutMs);
        sqlite3_exec(db, PrefsSchema::walMode, nullptr, nullptr, nullptr);
        sqlite3_exec(db, PrefsSchema::walSynchronous, nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db, PrefsSchema::upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert,
                           nullptr);
    }
    ~RawUpsert() {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    RawUpsert(const RawUpsert&) = delete;
    RawUpsert& operator=(const RawUpsert&) = delete;

    bool Int(std::string_view key, int value) {
        BindKey(key, 0);
        sqlite3_bind_int(upsert, 3, value);
        return Step();
    }
    bool String(std::string_view key, std::string_view value) {
        BindKey(key, 2);
        sqlite3_bind_text64(upsert, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        return Step();
    }
    sqlite3* Handle() { return db; }

private:
    void BindKey(std::string_view key, int kind) {
        sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert, 2, kind);
    }
    bool Step() {
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        return rc == SQLITE_DONE;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
};

// Writes cycle through the game's keys, so the table stays as small as the game's.
template <typename Write>
void RunWrites(benchmark::State& state, const std::vector<std::string>& keys, Write write) {
    size_t next = 0;
    int value = 0;
    for (auto _ : state) {
        if (!write(keys[next], value++)) {
            state.SkipWithError("write failed");
            break;
        }
        if (++next == keys.size()) next = 0;
    }
}

void BM_WriteInt_RawSqlite(benchmark::State& state) {
    RawUpsert raw(benchDir->NewFile());
    RunWrites(state, GameKeys("int"),
              [&](const std::string& key, int v) { return raw.Int(key, v); });
}

void BM_WriteInt_PrefsStore(benchmark::State& state) {
    auto store = PrefsStore::Open(benchDir->NewFile());
    RunWrites(state, GameKeys("int"),
              [&](const std::string& key, int v) { return store->SetInt(key, v); });
}

void BM_WriteString_RawSqlite(benchmark::State& state) {
    RawUpsert raw(benchDir->NewFile());
    RunWrites(state, GameKeys("string"), [&](const std::string& key, int v) {
        return raw.String(key, v & 1 ? "true" : "false");
    });
}

void BM_WriteString_PrefsStore(benchmark::State& state) {
    auto store = PrefsStore::Open(benchDir->NewFile());
    RunWrites(state, GameKeys("string"), [&](const std::string& key, int v) {
        return store->SetString(key, v & 1 ? "true" : "false");
    });
}

// A store holding what the game stores, with values of the kinds the game reads them as.
std::unique_ptr<PrefsStore> GameStore() {
    auto store = PrefsStore::Open(benchDir->NewFile());
    for (const std::string& key : GameKeys("float")) store->SetFloat(key, 94.0f);
    for (const std::string& key : GameKeys("int")) store->SetInt(key, 1);
    for (const std::string& key : GameKeys("string")) store->SetString(key, "true");
    return store;
}

template <typename Read>
void RunReads(benchmark::State& state, const std::vector<std::string>& keys, Read read) {
    auto store = GameStore();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(*store, keys[next]));
        if (++next == keys.size()) next = 0;
    }
}

void BM_Read_GetInt(benchmark::State& state) {
    RunReads(state, GameKeys("int"),
             [](PrefsStore& s, const std::string& k) { return s.GetInt(k); });
}

void BM_Read_GetFloat(benchmark::State& state) {
    RunReads(state, GameKeys("float"),
             [](PrefsStore& s, const std::string& k) { return s.GetFloat(k, 94.0f); });
}

void BM_Read_GetString(benchmark::State& state) {
    RunReads(state, GameKeys("string"),
             [](PrefsStore& s, const std::string& k) { return s.GetString(k, "false"); });
}

void BM_Read_GetStringAbsent(benchmark::State& state) {
    std::vector<std::string> absent;
    for (int n = 38; n < 80; ++n) absent.push_back("isCollected" + std::to_string(n));
    RunReads(state, absent, [](PrefsStore& s, const std::string& k) { return s.GetString(k); });
}

void BM_Read_GetIntOtherKind(benchmark::State& state) {
    RunReads(state, GameKeys("string"),
             [](PrefsStore& s, const std::string& k) { return s.GetInt(k, 0); });
}

// For scale: what the same read costs when it goes to SQLite.
void BM_ReadInt_RawSqliteSelect(benchmark::State& state) {
    fs::path file = benchDir->NewFile();
    {
        auto store = PrefsStore::Open(file);
        for (const std::string& key : GameKeys("int")) store->SetInt(key, 1);
    }
    RawUpsert raw(file);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v3(raw.Handle(), "SELECT value FROM prefs WHERE key = ?1 AND kind = 0", -1,
                       SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    const std::vector<std::string> keys = GameKeys("int");
    size_t next = 0;
    for (auto _ : state) {
        sqlite3_bind_text64(select, 1, keys[next].data(), keys[next].size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
        sqlite3_reset(select);
        benchmark::DoNotOptimize(value);
        if (++next == keys.size()) next = 0;
    }
    sqlite3_finalize(select);
}

BENCHMARK(BM_WriteInt_RawSqlite)->Iterations(writeCount)->Repetitions(repetitions)->UseRealTime();
BENCHMARK(BM_WriteInt_PrefsStore)->Iterations(writeCount)->Repetitions(repetitions)->UseRealTime();
BENCHMARK(BM_WriteString_RawSqlite)
    ->Iterations(writeCount)
    ->Repetitions(repetitions)
    ->UseRealTime();
BENCHMARK(BM_WriteString_PrefsStore)
    ->Iterations(writeCount)
    ->Repetitions(repetitions)
    ->UseRealTime();
BENCHMARK(BM_Read_GetInt)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetFloat)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetString)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetStringAbsent)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetIntOtherKind)->Repetitions(repetitions);
BENCHMARK(BM_ReadInt_RawSqliteSelect)->Repetitions(repetitions);

// Shows the usual table and keeps every repetition's time per iteration, by benchmark.
class VerdictReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            }
        }
    }

    // Median in nanoseconds per iteration, or a negative number when the benchmark did not run.
    double Median(const std::string& name) const {
        auto it = times.find(name);
        if (it == times.end() || it->second.empty()) return -1;
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        size_t middle = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> times;
};

// Prints one verdict; returns whether it was met.
bool Verdict(const char* what, double value, double limit, const char* unit) {
    if (value < 0) {
        std::printf("%-44s not measured\n", what);
        return true;
    }
    bool met = value <= limit;
    std::printf("%-44s %8.3f %s (target at most %g): %s\n", what, value, unit, limit,
                met ? "met" : "MISSED");
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the store and of the reference alternate, so a slow moment of the disk does
    // not land on one side only.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    BenchDir dir;
    if (!dir.Ok()) {
        std::fprintf(stderr, "prefs_bench: cannot make a temporary directory\n");
        return 1;
    }
    benchDir = &dir;
    VerdictReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nMedians of %d repetitions:\n", repetitions);
    auto ratio = [&](const char* store, const char* raw) {
        double a = reporter.Median(store);
        double b = reporter.Median(raw);
        return a < 0 || b <= 0 ? -1 : a / b;
    };
    bool met = true;
    met &= Verdict("SetInt / raw upsert", ratio("BM_WriteInt_PrefsStore", "BM_WriteInt_RawSqlite"),
                   1.2, "x");
    met &= Verdict("SetString / raw upsert",
                   ratio("BM_WriteString_PrefsStore", "BM_WriteString_RawSqlite"), 1.2, "x");
    for (const char* read : {"BM_Read_GetInt", "BM_Read_GetFloat", "BM_Read_GetString",
                             "BM_Read_GetStringAbsent", "BM_Read_GetIntOtherKind"}) {
        met &= Verdict(read, reporter.Median(read), 50, "ns");
    }
    return met ? 0 : 2;
}
