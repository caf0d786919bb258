/*
 * Keeps all counts in one map, with a mutex held for each update and each copy.
 */
#include "metrics/labelled_counters.hpp"

namespace tessmoor::metrics {

void LabelledCounters::add(const Values& values, std::uint64_t amount) {
    const std::lock_guard lock(mutex_);
    // A new set of values starts from zero here.
    counts_[values] += amount;
}

std::map<LabelledCounters::Values, std::uint64_t> LabelledCounters::counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
}

}  // namespace tessmoor::metrics
