#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "metrics/histogram.hpp"

// Figures written in Prometheus' text exposition format (version 0.0.4):
// for each family a HELP and a TYPE line, then its samples, one a line.
namespace tessmoor::metrics {

// The media type of the text, for the answer's Content-Type.
inline constexpr std::string_view EXPOSITION_TYPE = "text/plain; version=0.0.4; charset=utf-8";

class Exposition {
public:
    using LabelNames = std::vector<std::string_view>;
    using LabelledCounts = std::map<std::vector<std::string>, std::uint64_t>;

    void counter(std::string_view name, std::string_view help, std::uint64_t value);
    void gauge(std::string_view name, std::string_view help, double value);
    // One sample per set of label values; `names` are the labels' names.
    void labelledCounter(std::string_view name, std::string_view help, const LabelNames& names,
                         const LabelledCounts& counts);
    // The cumulative buckets ("le" label, "+Inf" last), the sum and the count.
    void histogram(std::string_view name, std::string_view help, const HistogramSnapshot& snapshot);

    const std::string& text() const { return text_; }

private:
    void family(std::string_view name, std::string_view type, std::string_view help);
    void sample(std::string_view name, std::string_view labels, std::string_view value);

    std::string text_;
};

}  // namespace tessmoor::metrics
