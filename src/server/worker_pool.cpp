/*
 * Runs queued tasks on a fixed set of POSIX threads, used directly because std::thread cannot set
 * a stack size. enqueue and the workers share the queue and the stop flag under one mutex, and the
 * condition variable wakes workers when either changes. Shutdown sets the flag, lets the workers
 * drain the queue, then joins them.
 */
#include "server/worker_pool.hpp"

#include <system_error>
#include <utility>

namespace tessmoor::serve {

namespace {

// Thread attributes asking for a stack of `bytes`, released with the object.
class StackAttributes {
public:
    explicit StackAttributes(std::size_t bytes) {
        pthread_attr_init(&attributes_);
        if (const int error = pthread_attr_setstacksize(&attributes_, bytes); error != 0) {
            // The destructor does not run for an object whose constructor throws, so the
            // attributes are released here.
            pthread_attr_destroy(&attributes_);
            throw std::system_error(error, std::generic_category(), "cannot give a worker a stack of that size");
        }
    }
    ~StackAttributes() { pthread_attr_destroy(&attributes_); }
    StackAttributes(const StackAttributes&) = delete;
    StackAttributes& operator=(const StackAttributes&) = delete;

    const pthread_attr_t* get() const { return &attributes_; }

private:
    pthread_attr_t attributes_{};
};

}  // namespace

WorkerPool::WorkerPool(std::size_t threads, std::size_t stackBytes) {
    try {
        start(threads, stackBytes);
    } catch (...) {
        // ~WorkerPool will not run after this throw, and running workers still use the mutex and
        // the queue.
        shutdown();  // those already started end before the pool goes
        throw;
    }
}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::start(std::size_t threads, std::size_t stackBytes) {
    const StackAttributes attributes(stackBytes);
    // Reserving first means push_back cannot fail after a thread has started, which would leave
    // that thread unjoined.
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        pthread_t thread{};
        if (const int error = pthread_create(&thread, attributes.get(), &WorkerPool::runWorker, this); error != 0)
            throw std::system_error(error, std::generic_category(), "cannot start a worker");
        threads_.push_back(thread);
    }
}

void WorkerPool::enqueue(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    queued_.notify_one();
}

void WorkerPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (const pthread_t thread : threads_) pthread_join(thread, nullptr);
    // Clearing the list makes a second shutdown harmless, as when the destructor follows an
    // explicit call.
    threads_.clear();
}

void* WorkerPool::runWorker(void* pool) {
    static_cast<WorkerPool*>(pool)->work();
    return nullptr;
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // An empty queue here means stopping; while tasks remain, workers keep taking them
            // even after the flag is set.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Runs without the lock, so other workers and enqueue can proceed. An exception leaving a
        // task would end the process.
        task();
    }
}

}  // namespace tessmoor::serve
