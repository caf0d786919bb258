/*
 * Counts values with atomics instead of a lock: observe adds to one bucket at most, and snapshot
 * does the cumulative adding.
 */
#include "metrics/histogram.hpp"

#include <algorithm>

namespace tessmoor::metrics {

// The bucket array is sized from bounds_, not from the moved-from parameter, so bounds_ must stay
// declared before buckets_.
Histogram::Histogram(std::vector<double> bounds)
    : bounds_(std::move(bounds)), buckets_(std::make_unique<std::atomic<std::uint64_t>[]>(bounds_.size())) {}

void Histogram::observe(double value) {
    // Finds the first bound not below the value: with bounds 1 and 5, a 5 falls in bucket 1 and a
    // 9 in none.
    const auto bucket = std::lower_bound(bounds_.begin(), bounds_.end(), value) - bounds_.begin();
    if (static_cast<std::size_t>(bucket) < bounds_.size()) buckets_[bucket].fetch_add(1, std::memory_order_relaxed);
    double sum = sum_.load(std::memory_order_relaxed);
    // A failed exchange reloads sum, so the next try adds to the current total.
    while (!sum_.compare_exchange_weak(sum, sum + value, std::memory_order_relaxed)) {
    }
    count_.fetch_add(1, std::memory_order_relaxed);
}

HistogramSnapshot Histogram::snapshot() const {
    HistogramSnapshot taken{bounds_, std::vector<std::uint64_t>(bounds_.size()), 0, 0};
    std::uint64_t below = 0;
    for (std::size_t i = 0; i < bounds_.size(); ++i) {
        // Buckets 2, 3 and 1 become 2, 5 and 6.
        below += buckets_[i].load(std::memory_order_relaxed);
        taken.atMost[i] = below;
    }
    // Read last, so that the count never falls short of its buckets.
    taken.sum = sum_.load(std::memory_order_relaxed);
    taken.count = std::max(count_.load(std::memory_order_relaxed), below);
    return taken;
}

}  // namespace tessmoor::metrics
