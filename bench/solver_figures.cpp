// The solver's time on the positions the autoplayer meets while it plays
// every level: each position after one of its moves or shuffles is solved
// with the default budget. Prints the median, the 99th percentile and the
// worst time, and how many positions got each answer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "autoplay_positions.hpp"
#include "levels.hpp"
#include "solver.hpp"

namespace {

using namespace tessmoor;

using Position = std::vector<Tile>;

struct Timing {
    double milliseconds;
    SolveResult result;
};

Timing timed(const Position& position) {
    const auto start = std::chrono::steady_clock::now();
    const SolveResult result = solve(position);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return {spent.count(), result};
}

double percentile(const std::vector<double>& sorted, double share) {
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[rank];
}

}  // namespace

int main() {
    std::vector<double> times;
    int answers[3] = {};
    std::int64_t mostVisited = 0;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        for (const Position& position : autoplayPositions(level)) {
            const Timing timing = timed(position);
            times.push_back(timing.milliseconds);
            ++answers[static_cast<int>(timing.result.answer)];
            mostVisited = std::max(mostVisited, timing.result.visited);
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("positions: %zu over %d levels\n", times.size(), LEVEL_COUNT);
    std::printf("solve time: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n", percentile(times, 0.5),
                percentile(times, 0.99), times.back());
    std::printf("answers: %d clearable, %d not clearable, %d unknown (budget %lld positions)\n", answers[0], answers[1],
                answers[2], static_cast<long long>(DEFAULT_SOLVE_BUDGET));
    std::printf("most positions visited by one solve: %lld\n", static_cast<long long>(mostVisited));
}
