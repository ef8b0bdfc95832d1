#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Times the engine's work and the raw library's turn by turn in one loop, so that the machine's
// changing load falls on both alike; reports each one's time per iteration and their ratio.
//
// `untimed` runs before each turn and counts for neither side: what the rest of a game frame
// does around the work being compared.
template <class Untimed, class Isle, class Raw>
void Paired(benchmark::State& state, Untimed&& untimed, Isle&& isle, Raw&& raw) {
    using Clock = std::chrono::steady_clock;
    Clock::duration isleTime{}, rawTime{};
    bool isleFirst = true;
    for (auto _ : state) {
        untimed();
        // Who goes first alternates, so that neither always finds the caches warmed by the other.
        const auto t0 = Clock::now();
        if (isleFirst)
            isle();
        else
            raw();
        const auto t1 = Clock::now();
        if (isleFirst)
            raw();
        else
            isle();
        const auto t2 = Clock::now();
        isleTime += isleFirst ? t1 - t0 : t2 - t1;
        rawTime += isleFirst ? t2 - t1 : t1 - t0;
        isleFirst = !isleFirst;
    }
    const double n = static_cast<double>(state.iterations());
    const double isleUs = std::chrono::duration<double, std::micro>(isleTime).count() / n;
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["isle_us"] = isleUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = isleUs / rawUs;
}

template <class Isle, class Raw>
void Paired(benchmark::State& state, Isle&& isle, Raw&& raw) {
    Paired(
        state, [] {}, isle, raw);
}
