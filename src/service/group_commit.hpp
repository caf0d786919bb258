#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "metrics/histogram.hpp"

// Lets many threads share one durable commit. Each caller hands in its
// piece of work; one of the waiting callers becomes the leader, runs every
// piece queued so far inside one batch (the store's transaction) and
// finishes it with one commit, then wakes the others with their outcomes.
// A caller returns only once its piece is committed or has failed, so
// "acknowledged" still means "on disk", at the cost of one disk flush per
// batch instead of one per request.
namespace tessmoor::service {

class GroupCommit {
public:
    // One piece of work inside the batch: true when it is to be kept.
    using Work = std::function<bool()>;
    // Runs a batch: calls `runEach` once, inside the batch's transaction, and
    // says whether the whole batch was committed. `runEach` runs every piece
    // in order and returns what each one said.
    using RunBatch = std::function<bool(const std::function<void()>& runEach)>;

    explicit GroupCommit(RunBatch runBatch);

    // Runs `work` in a batch and waits for the batch's commit: true when the
    // work said true and the batch was committed.
    bool run(const Work& work);

    // How many pieces each batch so far has run.
    metrics::HistogramSnapshot batchSizes() const { return batchSizes_.snapshot(); }

private:
    struct Pending {
        const Work* work;
        bool kept = false;
        bool finished = false;
    };

    void lead(std::unique_lock<std::mutex>& lock);

    RunBatch runBatch_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<Pending*> queue_;
    bool leading_ = false;
    metrics::Histogram batchSizes_{{1, 2, 4, 8, 16, 32, 64, 128}};
};

}  // namespace tessmoor::service
