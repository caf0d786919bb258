/*
 * Lowers only A to Z by hand, so the locale has no say and other bytes must match exactly.
 */
#include "common/ascii_case.hpp"

#include <algorithm>

namespace tessmoor::shell {
namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Sizes come first: std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace tessmoor::shell
