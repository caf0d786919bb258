/*
 * Appends metric families to one growing text. Each public method writes the family's HELP and
 * TYPE lines and then all its samples, so a family has to be complete in one call. Metric and
 * label names go in as given, while label values and help texts are escaped.
 */
#include "metrics/exposition.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tessmoor::metrics {
namespace {

std::string number(double value) {
    // Infinities are handled first because printf would write them as "inf", not in the format's
    // own spelling.
    if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
    // The fewest digits that read back as the same value.
    char text[32];
    // 0.25 fails with one digit and stops at two; 100 stops at one, as "1e+02". Seventeen digits
    // are enough for any double, so the loop needs no further fallback.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// A label value between double quotes: backslash, quote and line feed escaped.
std::string quoted(std::string_view value) {
    std::string out = "\"";
    for (const char c : value) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            // A raw line feed would end the sample's line in the middle of the value.
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// HELP text: backslash and line feed escaped.
std::string helpText(std::string_view help) {
    std::string out;
    // Quotes stay as they are, since help text is not written between quotes.
    for (const char c : help) out += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}

}  // namespace

void Exposition::family(std::string_view name, std::string_view type, std::string_view help) {
    text_.append("# HELP ").append(name).append(" ").append(helpText(help)).append("\n");
    text_.append("# TYPE ").append(name).append(" ").append(type).append("\n");
}

void Exposition::sample(std::string_view name, std::string_view labels, std::string_view value) {
    text_.append(name);
    // Without labels the braces go too: `hits 3`, against `hits{route="/a"} 3`. The labels must
    // arrive already quoted and joined.
    if (!labels.empty()) text_.append("{").append(labels).append("}");
    text_.append(" ").append(value).append("\n");
}

void Exposition::counter(std::string_view name, std::string_view help, std::uint64_t value) {
    family(name, "counter", help);
    sample(name, "", std::to_string(value));
}

void Exposition::gauge(std::string_view name, std::string_view help, double value) {
    family(name, "gauge", help);
    sample(name, "", number(value));
}

void Exposition::labelledCounter(std::string_view name, std::string_view help, const LabelNames& names,
                                 const LabelledCounts& counts) {
    family(name, "counter", help);
    for (const auto& [values, count] : counts) {
        std::string labels;
        // Stops at the shorter of the two lists, so a surplus name or value is left out. Names
        // route and status with values "/a" and "200" give `route="/a",status="200"`.
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
            if (i > 0) labels += ',';
            labels.append(names[i]).append("=").append(quoted(values[i]));
        }
        sample(name, labels, std::to_string(count));
    }
}

void Exposition::histogram(std::string_view name, std::string_view help, const HistogramSnapshot& snapshot) {
    family(name, "histogram", help);
    const std::string bucket = std::string(name) + "_bucket";
    // Reads atMost at the same index as bounds, so the snapshot must hold one for each bound.
    // Bounds 1 and 5 with values 0.5, 3 and 9 give buckets 1 and 2, then "+Inf" 3, sum 12.5 and
    // count 3.
    for (std::size_t i = 0; i < snapshot.bounds.size(); ++i) {
        sample(bucket, "le=" + quoted(number(snapshot.bounds[i])), std::to_string(snapshot.atMost[i]));
    }
    sample(bucket, "le=\"+Inf\"", std::to_string(snapshot.count));
    sample(std::string(name) + "_sum", "", number(snapshot.sum));
    sample(std::string(name) + "_count", "", std::to_string(snapshot.count));
}

}  // namespace tessmoor::metrics
