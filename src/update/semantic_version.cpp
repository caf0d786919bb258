/*
 * Parses version texts and orders them. parseVersion takes the text apart from the right: the
 * build part, then the pre-release part, then the three core numbers, and gives nothing if one of
 * them is malformed. compareVersions goes through the fields in order of weight and returns -1, 0
 * or 1 at the first difference.
 */
#include "update/semantic_version.hpp"

#include <algorithm>
#include <charconv>

namespace tessmoor::update {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isIdentifierCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool isNumeric(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isDigit); }

// A single "0" is fine; "01" is not.
bool hasLeadingZero(std::string_view digits) { return digits.size() > 1 && digits.front() == '0'; }

// One of MAJOR, MINOR and PATCH: digits without a leading zero that fit.
std::optional<unsigned long long> parseNumber(std::string_view text) {
    if (!isNumeric(text) || hasLeadingZero(text)) return std::nullopt;
    unsigned long long value = 0;
    // The text is digits only by now, so what can still fail is a number too large for the type,
    // such as 18446744073709551616 (2^64) in 64 bits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The parts of `text` between the dots (one empty part for an empty text).
std::vector<std::string_view> splitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', start)) {
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    // What follows the last dot is kept even when empty, so "1.2." gives three parts and is
    // refused for the empty one, not for the count.
    parts.push_back(text.substr(start));
    return parts;
}

// A pre-release or build part; a pre-release part's numeric identifiers may
// not have leading zeros.
std::optional<std::vector<std::string>> parseIdentifiers(std::string_view text, bool numbersMayHaveLeadingZeros) {
    std::vector<std::string> identifiers;
    for (const std::string_view identifier : splitAtDots(text)) {
        // Refusing empty identifiers rules out "1.0.0-" and "1.0.0-a..b", and means that a parsed
        // list is never empty.
        if (identifier.empty() || !std::all_of(identifier.begin(), identifier.end(), isIdentifierCharacter))
            return std::nullopt;
        if (!numbersMayHaveLeadingZeros && isNumeric(identifier) && hasLeadingZero(identifier)) return std::nullopt;
        identifiers.emplace_back(identifier);
    }
    return identifiers;
}

// Splits off what follows the first `mark` (nothing when the mark is absent).
std::optional<std::string_view> cutAfter(std::string_view& text, char mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

bool readCore(std::string_view text, SemanticVersion& version) {
    const std::vector<std::string_view> numbers = splitAtDots(text);
    if (numbers.size() != 3) return false;
    const auto major = parseNumber(numbers[0]);
    const auto minor = parseNumber(numbers[1]);
    const auto patch = parseNumber(numbers[2]);
    if (!major || !minor || !patch) return false;
    version.major = *major;
    version.minor = *minor;
    version.patch = *patch;
    return true;
}

template <typename T>
int compareValues(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Numeric identifiers by value, at any length: without leading zeros, the
// longer number is the larger one.
int compareNumbers(std::string_view a, std::string_view b) {
    // For a text of zeros find_first_not_of gives npos, which min turns into the length, so "000"
    // becomes empty and equals "0".
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    // "007" against "12" is "7" against "12" by now, and one digit is less than two.
    if (a.size() != b.size()) return compareValues(a.size(), b.size());
    // At equal length, the order of the characters is the order of the values.
    return compareValues(a, b);
}

int compareIdentifiers(std::string_view a, std::string_view b) {
    const bool aNumeric = isNumeric(a);
    const bool bNumeric = isNumeric(b);
    if (aNumeric && bNumeric) return compareNumbers(a, b);
    // A numeric identifier ranks below one with letters or hyphens: "1" comes before "alpha".
    if (aNumeric != bNumeric) return aNumeric ? -1 : 1;
    // Text is compared by character code, so "Beta" comes before "alpha".
    return compareValues(a, b);
}

// Identifier by identifier; a longer list ranks above its own prefix.
int compareIdentifierLists(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t shared = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (const int order = compareIdentifiers(a[i], b[i]); order != 0) return order;
    }
    return compareValues(a.size(), b.size());
}

// Without a pre-release part, a version ranks above the same one with it.
int comparePreReleases(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // An empty list stands for a missing pre-release part, so 1.0.0-rc.1 is below 1.0.0. The list
    // comparison alone would rank the shorter, empty list lower.
    if (a.empty() != b.empty()) return a.empty() ? 1 : -1;
    return compareIdentifierLists(a, b);
}

}  // namespace

std::string_view trimLeadingV(std::string_view text) {
    // Drops every leading "v", not just one. A text of nothing else becomes empty, where substr
    // with npos would throw.
    return text.substr(std::min(text.find_first_not_of('v'), text.size()));
}

std::optional<SemanticVersion> parseVersion(std::string_view text) {
    text = trimLeadingV(text);
    SemanticVersion version;
    // The build part is cut first because it may hold hyphens: in "1.0.0+a-b" the "-" belongs to
    // the build and must not start a pre-release.
    if (const auto build = cutAfter(text, '+')) {
        auto identifiers = parseIdentifiers(*build, true);
        if (!identifiers) return std::nullopt;
        version.build = std::move(*identifiers);
    }
    // The first hyphen cuts and later ones stay, so "1.0.0-a-b" has the single identifier "a-b".
    if (const auto preRelease = cutAfter(text, '-')) {
        auto identifiers = parseIdentifiers(*preRelease, false);
        if (!identifiers) return std::nullopt;
        version.preRelease = std::move(*identifiers);
    }
    if (!readCore(text, version)) return std::nullopt;
    return version;
}

int compareVersions(const SemanticVersion& a, const SemanticVersion& b) {
    if (const int order = compareValues(a.major, b.major); order != 0) return order;
    if (const int order = compareValues(a.minor, b.minor); order != 0) return order;
    if (const int order = compareValues(a.patch, b.patch); order != 0) return order;
    if (const int order = comparePreReleases(a.preRelease, b.preRelease); order != 0) return order;
    // Build parts break the last tie: 1.0.0 is below 1.0.0+1. A result of 0 does not mean equal
    // texts, since the builds "01" and "1" compare as the same number.
    return compareIdentifierLists(a.build, b.build);
}

}  // namespace tessmoor::update
