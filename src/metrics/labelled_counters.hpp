#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tessmoor::metrics {

// Counts kept apart by the values of a few labels (a route and a status),
// shared by any number of threads. Each distinct set of values is a count
// of its own; the callers keep the sets few.
class LabelledCounters {
public:
    using Values = std::vector<std::string>;  // one per label, in the labels' order

    void add(const Values& values, std::uint64_t amount = 1);

    // Every set of values seen, in order, with its count.
    std::map<Values, std::uint64_t> counts() const;

private:
    mutable std::mutex mutex_;
    std::map<Values, std::uint64_t> counts_;
};

}  // namespace tessmoor::metrics
