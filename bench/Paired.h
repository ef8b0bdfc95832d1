#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

// Times the engine's work and the raw library's turn by turn in one loop, so that the machine's
// changing load falls on both alike; reports each one's time per iteration and their ratio.
//
// `untimed` runs before each turn and counts for neither side: what the rest of a game frame
// does around the work being compared.
template <class Clock, class Untimed, class Isle, class Raw>
void PairedOn(benchmark::State& state, Untimed&& untimed, Isle&& isle, Raw&& raw) {
    typename Clock::duration isleTime{}, rawTime{};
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

// The time this thread ran, so that a turn during which a busy machine put it aside counts
// only for what it did. Reading it is a system call: for work of many microseconds only.
struct ThreadCpuClock {
    using rep = std::chrono::nanoseconds::rep;
    using period = std::chrono::nanoseconds::period;
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadCpuClock, duration>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + duration(t.tv_nsec));
    }
};

template <class Untimed, class Isle, class Raw>
void Paired(benchmark::State& state, Untimed&& untimed, Isle&& isle, Raw&& raw) {
    PairedOn<std::chrono::steady_clock>(state, untimed, isle, raw);
}

template <class Isle, class Raw>
void Paired(benchmark::State& state, Isle&& isle, Raw&& raw) {
    Paired(
        state, [] {}, isle, raw);
}
