/*
 * Holds the pip layouts by count and the lookup of a size factor by count. A count outside 1 to 9
 * makes pipPositions throw std::out_of_range.
 */
#include "pips.hpp"

namespace tessmoor::view {

// clang-format off
const std::array<std::vector<Point>, 9> PIPS = {{
    {{0.5, 0.5}},
    {{0.5, 0.28}, {0.5, 0.72}},
    {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}},
    {{0.3, 0.3}, {0.7, 0.3}, {0.3, 0.7}, {0.7, 0.7}},
    {{0.28, 0.28}, {0.72, 0.28}, {0.5, 0.5}, {0.28, 0.72}, {0.72, 0.72}},
    {{0.3, 0.22}, {0.7, 0.22}, {0.3, 0.5}, {0.7, 0.5}, {0.3, 0.78}, {0.7, 0.78}},
    {{0.2, 0.2}, {0.5, 0.28}, {0.8, 0.36}, {0.3, 0.62}, {0.7, 0.62}, {0.3, 0.85}, {0.7, 0.85}},
    {{0.3, 0.17}, {0.7, 0.17}, {0.3, 0.39}, {0.7, 0.39}, {0.3, 0.61}, {0.7, 0.61}, {0.3, 0.83}, {0.7, 0.83}},
    {{0.2, 0.2}, {0.5, 0.2}, {0.8, 0.2}, {0.2, 0.5}, {0.5, 0.5}, {0.8, 0.5}, {0.2, 0.8}, {0.5, 0.8}, {0.8, 0.8}},
}};
// clang-format on

const std::vector<Point>& pipPositions(int count) { return PIPS.at(static_cast<std::size_t>(count - 1)); }

// Steps must be listed with rising upTo, since the first match wins; an empty list gives 0.
double factorForCount(std::initializer_list<CountStep> steps, int count) {
    double factor = 0;
    for (const CountStep& step : steps) {
        // Set before the test, so a count beyond every step keeps the last factor: with steps up
        // to 4 and 9, a count of 12 gets the second.
        factor = step.factor;
        if (count <= step.upTo) break;
    }
    return factor;
}

}  // namespace tessmoor::view
