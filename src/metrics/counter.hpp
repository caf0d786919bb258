#pragma once

#include <atomic>
#include <cstdint>

namespace tessmoor::metrics {

// A count that only goes up, shared by any number of threads.
class Counter {
public:
    void add(std::uint64_t amount = 1) { value_.fetch_add(amount, std::memory_order_relaxed); }
    std::uint64_t value() const { return value_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> value_{0};
};

}  // namespace tessmoor::metrics
