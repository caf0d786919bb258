#include "meta/number_format.hpp"

namespace tessmoor::meta {

std::string formatNumber(long long n) {
    // The magnitude as unsigned, so that the smallest number has one too.
    const unsigned long long magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : n;
    const std::string digits = std::to_string(magnitude);
    std::string grouped = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace tessmoor::meta
