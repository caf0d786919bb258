#pragma once

#include <cstddef>

#include "metrics/histogram.hpp"
#include "metrics/labelled_counters.hpp"
#include "server/request_log.hpp"
#include "service/store_figures.hpp"

namespace tessmoor::serve {

// The service's figures for the operator: requests by route and status and
// their latency, counted as they are answered, and the figures read at
// each scrape (open connections, the store's own).
class ServiceMetrics {
public:
    void record(const RequestOutcome& outcome);

    // Everything in Prometheus' text format.
    std::string exposition(std::size_t openConnections, std::size_t requestsInFlight,
                           const service::StoreFigures& store) const;

private:
    metrics::LabelledCounters requests_;
    metrics::Histogram latency_{{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10}};
};

}  // namespace tessmoor::serve
