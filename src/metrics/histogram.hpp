#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessmoor::metrics {

// What a histogram has seen up to one moment: for each upper bound, how
// many values were at most that bound (cumulative, as Prometheus counts
// them), and the count and sum of all values.
struct HistogramSnapshot {
    std::vector<double> bounds;
    std::vector<std::uint64_t> atMost;  // one per bound
    std::uint64_t count = 0;
    double sum = 0;
};

// Values counted into buckets with fixed upper bounds, shared by any
// number of threads.
class Histogram {
public:
    // `bounds` ascending; values above the last fall only into the count.
    explicit Histogram(std::vector<double> bounds);

    void observe(double value);
    HistogramSnapshot snapshot() const;

private:
    std::vector<double> bounds_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> buckets_;  // not cumulative: one per bound
    std::atomic<std::uint64_t> count_{0};
    std::atomic<double> sum_{0};
};

}  // namespace tessmoor::metrics
