/*
 * Checks the worker pool from inside its own tasks: the stack its threads get, and that shutdown
 * lets queued work finish. The tasks write to locals of the test, so shutdown has to return before
 * those are read or destroyed.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "server/worker_pool.hpp"

using namespace tessmoor::serve;

namespace {

constexpr std::size_t MIB = 1024 * 1024;

// The stack size of the thread that calls it.
std::size_t ownStackBytes() {
    pthread_attr_t attributes;
    // Fills the attributes from the running thread, so the size is the one in effect and not a
    // default. They must be destroyed afterwards.
    pthread_getattr_np(pthread_self(), &attributes);
    std::size_t bytes = 0;
    pthread_attr_getstacksize(&attributes, &bytes);
    pthread_attr_destroy(&attributes);
    return bytes;
}

class WorkerStackTest : public testing::TestWithParam<std::size_t> {};

TEST_P(WorkerStackTest, EveryWorkerHasTheStackItWasGiven) {
    std::mutex mutex;
    std::vector<std::size_t> seen;
    WorkerPool pool(2, GetParam());
    for (int i = 0; i < 8; ++i)
        pool.enqueue([&] {
            const std::size_t bytes = ownStackBytes();
            // Two workers may append at the same time, so the vector needs the lock.
            std::lock_guard lock(mutex);
            seen.push_back(bytes);
        });
    pool.shutdown();
    ASSERT_EQ(seen.size(), 8u);
    for (const std::size_t bytes : seen) EXPECT_EQ(bytes, GetParam());
}

// Smaller and larger than the usual 8 MiB that `ulimit -s` gives.
INSTANTIATE_TEST_SUITE_P(Sizes, WorkerStackTest, testing::Values(1 * MIB, 3 * MIB, 16 * MIB),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::to_string(info.param / MIB) + "MiB";
                         });

TEST(WorkerPool, RunsTheTasksStillQueuedBeforeItShutsDown) {
    std::atomic<int> run{0};
    WorkerPool pool(3, MIB);
    for (int i = 0; i < 100; ++i) pool.enqueue([&run] { ++run; });
    pool.shutdown();
    EXPECT_EQ(run, 100);
}

// One byte is below the smallest stack a thread may have, so the constructor itself must throw.
TEST(WorkerPool, RefusesAStackTooSmallForAThread) { EXPECT_THROW(WorkerPool(1, 1), std::system_error); }

}  // namespace
