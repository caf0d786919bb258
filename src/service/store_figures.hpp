#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "metrics/histogram.hpp"

namespace tessmoor::service {

// What a store tells the operator about its own work, for the metrics:
// totals since the store opened and levels right now. A store leaves out
// what it does not have (a pool, shared commits).
struct StoreFigures {
    std::uint64_t errors = 0;              // operations the storage failed (answered 503)
    std::uint64_t retries = 0;             // transactions run again after a conflict or a lost connection
    std::optional<std::size_t> poolSize;   // connections the store keeps
    std::optional<std::size_t> poolInUse;  // of them, lent to a request right now
    std::optional<metrics::HistogramSnapshot> batchSizes;  // changes per shared commit
};

}  // namespace tessmoor::service
