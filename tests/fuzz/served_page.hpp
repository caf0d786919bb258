#pragma once

#include <string_view>

#include "serving/fixture_table.hpp"

namespace tessmoor::fuzzing {

inline constexpr std::string_view POLICY = "default-src 'self'";

// A small packed page: the skeleton, a page beside it, a folder with its own
// index, and one file of each kind the page ships.
const testing::FixtureTable& servedPage();

}  // namespace tessmoor::fuzzing
