/*
 * Splits an index range into chunks that the caller and the pool's threads claim from one atomic
 * counter. ParallelFor publishes a job that lives on its own stack, wakes the workers and drains
 * the job alongside them, then withdraws it and waits until no worker is inside. The mutex guards
 * the job pointer, the generation, the stop flag and the count of workers inside.
 */
#include "platform/core/WorkerPool.h"

#include <algorithm>
#include <atomic>

struct WorkerPool::Job {
    const std::function<void(std::size_t, std::size_t)>* fn = nullptr;
    std::size_t count = 0;
    std::size_t chunk = 1;
    std::atomic<std::size_t> next{0};
    int inside = 0;  // workers working on it; guarded by the pool's mutex
};

WorkerPool::WorkerPool(int workers) {
    for (int i = 0; i < workers; ++i) threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : threads) t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 7));
    return pool;
}

void WorkerPool::Drain(Job& j) {
    for (;;) {
        // Each claim is a distinct range: with count 10 and chunk 4 the claims start at 0, 4 and
        // 8, the last cut short at 10, and a claim of 12 ends the loop. Relaxed order is enough
        // here, as the workers' results reach the caller through the mutex.
        const std::size_t begin = j.next.fetch_add(j.chunk, std::memory_order_relaxed);
        if (begin >= j.count) return;
        (*j.fn)(begin, std::min(j.count, begin + j.chunk));
    }
}

void WorkerPool::Work() {
    unsigned long long seen = 0;
    std::unique_lock lock(mutex);
    for (;;) {
        // The generation keeps a worker that has drained a job from entering it again while `job`
        // still points to it.
        wake.wait(lock, [&] { return stopping || (job && generation != seen); });
        if (stopping) return;
        seen = generation;
        Job* j = job;
        // Counted under the same lock that read the pointer, so ParallelFor cannot see zero and
        // return while this worker still holds the job.
        ++j->inside;
        lock.unlock();
        Drain(*j);
        lock.lock();
        if (--j->inside == 0) finished.notify_all();
    }
}

void WorkerPool::ParallelFor(std::size_t count, std::size_t chunk,
                             const std::function<void(std::size_t, std::size_t)>& fn) {
    chunk = std::max<std::size_t>(chunk, 1);
    // Without workers, or with a single chunk, the caller runs everything itself, still in ranges
    // of at most `chunk`.
    if (threads.empty() || count <= chunk) {
        for (std::size_t b = 0; b < count; b += chunk) fn(b, std::min(count, b + chunk));
        return;
    }
    Job j;
    j.fn = &fn;
    j.count = count;
    j.chunk = chunk;
    {
        std::lock_guard lock(mutex);
        job = &j;
        ++generation;
    }
    wake.notify_all();
    Drain(j);
    // A worker that has not picked the job up yet finds it gone and waits for the next one.
    std::unique_lock lock(mutex);
    job = nullptr;
    // `j` and `fn` must outlive every worker inside, so returning any earlier would leave them
    // with dangling pointers.
    finished.wait(lock, [&] { return j.inside == 0; });
}
