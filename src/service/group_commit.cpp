#include "service/group_commit.hpp"

#include <utility>

namespace tessmoor::service {

GroupCommit::GroupCommit(RunBatch runBatch) : runBatch_(std::move(runBatch)) {}

bool GroupCommit::run(const Work& work) {
    Pending mine{&work};
    std::unique_lock lock(mutex_);
    queue_.push_back(&mine);
    while (!mine.finished) {
        if (leading_) {
            finished_.wait(lock);
        } else {
            lead(lock);
        }
    }
    return mine.kept;
}

// Takes everything queued, runs it as one batch without holding the queue,
// and wakes every caller of the batch.
void GroupCommit::lead(std::unique_lock<std::mutex>& lock) {
    leading_ = true;
    std::vector<Pending*> batch = std::exchange(queue_, {});
    lock.unlock();
    batchSizes_.observe(static_cast<double>(batch.size()));
    const bool committed = runBatch_([&batch] {
        for (Pending* pending : batch) pending->kept = (*pending->work)();
    });
    lock.lock();
    for (Pending* pending : batch) {
        pending->kept = pending->kept && committed;
        pending->finished = true;
    }
    leading_ = false;
    finished_.notify_all();
}

}  // namespace tessmoor::service
