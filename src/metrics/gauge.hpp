#pragma once

#include <atomic>
#include <cstdint>

namespace tessmoor::metrics {

// A level that goes up and down (open connections, work in progress),
// shared by any number of threads.
class Gauge {
public:
    void add(std::int64_t amount) { value_.fetch_add(amount, std::memory_order_relaxed); }
    std::int64_t value() const { return value_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> value_{0};
};

}  // namespace tessmoor::metrics
