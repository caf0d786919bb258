#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace tessmoor::serve {

// A fixed number of threads that run the tasks given to them, first given
// first run. Each thread's stack has the size asked for, not the process's
// default, which `ulimit -s` sets and which would otherwise decide how deep
// a request may drive a worker.
class WorkerPool {
public:
    // Starts the threads; throws std::system_error when one cannot start.
    WorkerPool(std::size_t threads, std::size_t stackBytes);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> task);

    // Runs the tasks still queued, then ends the threads; the pool takes no
    // more tasks.
    void shutdown();

private:
    static void* runWorker(void* pool);
    void work();
    void start(std::size_t threads, std::size_t stackBytes);

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<pthread_t> threads_;
};

}  // namespace tessmoor::serve
