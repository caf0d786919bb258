#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessmoor::cli {

// A bad argument; its text is shown to the user.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Arguments = std::vector<std::string>;
using Options = std::map<std::string, std::string>;

// "--name value" pairs after the command word; every name must be known
// and given once.
Options parseOptions(const Arguments& args, std::initializer_list<const char*> known);

// The value of an option the command cannot do without.
const std::string& required(const Options& options, const std::string& name, const std::string& command);

// A whole number from 0 to max.
std::uint64_t parseNumber(const std::string& text, const std::string& what, std::uint64_t max);

// Any whole number of 0 or more, however long, reduced modulo 2^32 as the
// seeded generator reduces its seed.
std::uint32_t parseSeed(const std::string& text, const std::string& what);

// Any whole number of 0 or more; counts above 42 come back as 42, since
// every count from 35 up deals alike.
int parseKindCount(const std::string& text);

// A calendar day written YYYY-MM-DD.
std::chrono::year_month_day parseDay(const std::string& text);

}  // namespace tessmoor::cli
