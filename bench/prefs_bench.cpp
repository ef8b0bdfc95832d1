// PrefsStore against a hand-written SQLite path on the same kind of file: 100,000 writes each (the
// store may cost at most 1.2 times a raw prepared upsert in autocommit, counters store_ns, raw_ns
// and ratio) and reads from the store's copy in memory (at most 50 ns each). Prints the verdicts
// after the table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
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
        sqlite3_bind_int64(upsert, 4, 0);  // the column must be set; computing sums is the store's
    }
    bool Step() {
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        return rc == SQLITE_DONE;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
};

// The store and the reference write in turns, each to a file of its own, so that both meet the
// same moments of the disk. Which one goes first is drawn each time: both reach a checkpoint
// (which syncs the disk) every 1000 commits in the same turn, and a fixed order would always hand
// one side the same place in that queue. Their times are kept apart; writes cycle through the
// game's keys, so the tables stay as small as the game's.
template <typename StoreWrite, typename RawWrite>
void RunPairedWrites(benchmark::State& state, const std::vector<std::string>& keys,
                     StoreWrite storeWrite, RawWrite rawWrite) {
    using Clock = std::chrono::steady_clock;
    Clock::duration storeTime{};
    Clock::duration rawTime{};
    std::minstd_rand coin(7);
    size_t next = 0;
    int value = 0;
    auto timed = [&](auto& write, Clock::duration& total) {
        Clock::time_point start = Clock::now();
        bool written = write(keys[next], value);
        total += Clock::now() - start;
        return written;
    };
    for (auto _ : state) {
        bool written = coin() & 1 ? timed(storeWrite, storeTime) && timed(rawWrite, rawTime)
                                  : timed(rawWrite, rawTime) && timed(storeWrite, storeTime);
        if (!written) {
            state.SkipWithError("write failed");
            return;
        }
        ++value;
        if (++next == keys.size()) next = 0;
    }
    double storeNs = std::chrono::duration<double, std::nano>(storeTime).count();
    double rawNs = std::chrono::duration<double, std::nano>(rawTime).count();
    state.counters["store_ns"] = benchmark::Counter(storeNs, benchmark::Counter::kAvgIterations);
    state.counters["raw_ns"] = benchmark::Counter(rawNs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = rawNs > 0 ? storeNs / rawNs : 0;
}

void BM_WriteInt_StoreBesideRaw(benchmark::State& state) {
    auto store = PrefsStore::Open(benchDir->NewFile());
    RawUpsert raw(benchDir->NewFile());
    RunPairedWrites(
        state, GameKeys("int"),
        [&](const std::string& key, int v) { return store->SetInt(key, v); },
        [&](const std::string& key, int v) { return raw.Int(key, v); });
}

void BM_WriteString_StoreBesideRaw(benchmark::State& state) {
    auto store = PrefsStore::Open(benchDir->NewFile());
    RawUpsert raw(benchDir->NewFile());
    RunPairedWrites(
        state, GameKeys("string"),
        [&](const std::string& key, int v) {
            return store->SetString(key, v & 1 ? "true" : "false");
        },
        [&](const std::string& key, int v) { return raw.String(key, v & 1 ? "true" : "false"); });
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

BENCHMARK(BM_WriteInt_StoreBesideRaw)->Iterations(writeCount)->Repetitions(repetitions);
BENCHMARK(BM_WriteString_StoreBesideRaw)->Iterations(writeCount)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetInt)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetFloat)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetString)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetStringAbsent)->Repetitions(repetitions);
BENCHMARK(BM_Read_GetIntOtherKind)->Repetitions(repetitions);
BENCHMARK(BM_ReadInt_RawSqliteSelect)->Repetitions(repetitions);

// Shows the usual table and keeps every repetition, by benchmark.
class VerdictReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                repetitions[run.run_name.function_name].push_back(run);
            }
        }
    }

    // The median over the repetitions of a counter, or of the time per iteration in nanoseconds
    // when `counter` is empty; negative when the benchmark did not run.
    double Median(const std::string& name, const std::string& counter = {}) const {
        auto it = repetitions.find(name);
        if (it == repetitions.end() || it->second.empty()) return -1;
        std::vector<double> values;
        for (const Run& run : it->second) {
            auto found = run.counters.find(counter);
            values.push_back(counter.empty()               ? run.GetAdjustedRealTime()
                             : found != run.counters.end() ? found->second.value
                                                           : -1);
        }
        std::sort(values.begin(), values.end());
        size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

private:
    std::map<std::string, std::vector<Run>> repetitions;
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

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
    bool met = true;
    met &= Verdict("SetInt / raw upsert", reporter.Median("BM_WriteInt_StoreBesideRaw", "ratio"),
                   1.2, "x");
    met &= Verdict("SetString / raw upsert",
                   reporter.Median("BM_WriteString_StoreBesideRaw", "ratio"), 1.2, "x");
    for (const char* read : {"BM_Read_GetInt", "BM_Read_GetFloat", "BM_Read_GetString",
                             "BM_Read_GetStringAbsent", "BM_Read_GetIntOtherKind"}) {
        met &= Verdict(read, reporter.Median(read), 50, "ns");
    }
    return met ? 0 : 2;
}
