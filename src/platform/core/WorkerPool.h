#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads of our own for work that splits into independent pieces, such as the rows of
// the sea's grid. The caller takes part and gets control back only when every piece is done, so
// the game itself stays single-threaded around it. Pieces must write only their own outputs:
// then the result is the same whatever the number of threads.
class WorkerPool {
public:
    // `workers` threads besides the caller.
    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // One worker fewer than the machine has cores, at most seven; started on first use.
    static WorkerPool& Shared();

    // Threads that run pieces, the caller included.
    int Threads() const { return static_cast<int>(threads.size()) + 1; }

    // Calls fn(begin, end) for consecutive ranges of at most `chunk` indices covering
    // 0 … count − 1. Call it from one thread at a time.
    void ParallelFor(std::size_t count, std::size_t chunk,
                     const std::function<void(std::size_t, std::size_t)>& fn);

private:
    struct Job;
    void Work();
    static void Drain(Job& job);

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    Job* job = nullptr;
    unsigned long long generation = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};
