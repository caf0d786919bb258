/*
 * Gathers figures about answered requests and renders them, with others handed in, as one text for
 * a scrape. Request counts and latencies build up in the object through record, while connection
 * and store figures are passed to exposition each time and not kept. Rendering changes none of the
 * stored figures, so counts go on growing from one scrape to the next.
 */
#include "server/service_metrics.hpp"

#include "metrics/exposition.hpp"

namespace tessmoor::serve {

// Each distinct pair of route and status is a series of its own.
void ServiceMetrics::record(const RequestOutcome& outcome) {
    requests_.add({std::string(outcome.route), std::to_string(outcome.status)});
    // The histogram's bounds are in seconds, so 250 ms is observed as 0.25.
    latency_.observe(std::chrono::duration<double>(outcome.duration).count());
}

std::string ServiceMetrics::exposition(std::size_t openConnections, std::size_t requestsInFlight,
                                       const service::StoreFigures& store) const {
    metrics::Exposition out;
    out.labelledCounter("tessmoor_requests_total", "Requests answered, by route and status.", {"route", "status"},
                        requests_.counts());
    out.histogram("tessmoor_request_duration_seconds", "Time from a request's head to its answer written.",
                  latency_.snapshot());
    out.gauge("tessmoor_open_connections", "Client connections open now.", static_cast<double>(openConnections));
    out.gauge("tessmoor_requests_in_flight", "Requests being answered now.", static_cast<double>(requestsInFlight));
    out.counter("tessmoor_store_errors_total", "Store operations that failed (answered 503).", store.errors);
    out.counter("tessmoor_store_retries_total", "Store transactions run again after a conflict or a lost connection.",
                store.retries);
    // Figures the store does not supply are left out altogether, since a zero would read as a real
    // measurement.
    if (store.poolSize) {
        out.gauge("tessmoor_store_pool_connections", "Database connections the pool keeps.",
                  static_cast<double>(*store.poolSize));
    }
    if (store.poolInUse) {
        out.gauge("tessmoor_store_pool_in_use", "Database connections lent to a request now.",
                  static_cast<double>(*store.poolInUse));
    }
    if (store.batchSizes) {
        out.histogram("tessmoor_group_commit_batch_size", "Changes that shared one SQLite commit.", *store.batchSizes);
    }
    return out.text();
}

}  // namespace tessmoor::serve
