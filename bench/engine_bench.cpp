// Engine costs that the page pays: a deal when a board starts, a shuffle on
// the player's request, and the per-frame questions of the heads-up display;
// and the command-line check that replays every deal.
#include <benchmark/benchmark.h>

#include "autoplay.hpp"
#include "cli/cli_verify.hpp"
#include "levels.hpp"

namespace {

using tessmoor::Board;
using tessmoor::LAYOUTS;

void dealLayout(benchmark::State& state) {
    const tessmoor::Layout& layout = LAYOUTS[static_cast<std::size_t>(state.range(0))];
    std::uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(Board(layout, seed++, 42));
    state.SetLabel(std::string(layout.name));
}
BENCHMARK(dealLayout)->DenseRange(0, tessmoor::LAYOUT_COUNT - 1)->Unit(benchmark::kMicrosecond);

void shuffleTurtle(benchmark::State& state) {
    Board board(LAYOUTS[9], 79190, 17);
    for (auto _ : state) board.shuffle();
}
BENCHMARK(shuffleTurtle)->Unit(benchmark::kMicrosecond);

void hudQuestionsTurtle(benchmark::State& state) {
    Board board(LAYOUTS[9], 79190, 17);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.movesLeft());
        benchmark::DoNotOptimize(board.alive().size());
    }
}
BENCHMARK(hudQuestionsTurtle)->Unit(benchmark::kMicrosecond);

void botPlayLevel(benchmark::State& state) {
    const tessmoor::LevelDef def = tessmoor::levelDef(static_cast<int>(state.range(0)));
    double r = 0;
    for (auto _ : state) {
        Board board(*def.layout, def.seed, def.kinds);
        benchmark::DoNotOptimize(tessmoor::botPlay(board, [&r] { return r = r > 0.9 ? 0 : r + 0.1; }));
    }
}
BENCHMARK(botPlayLevel)->Arg(0)->Arg(9)->Arg(59)->Unit(benchmark::kMillisecond);

// `tessmoor-cli verify --days N`: all levels and N dailies dealt and replayed.
void verifyDeals(benchmark::State& state) {
    const std::string days = std::to_string(state.range(0));
    for (auto _ : state) {
        const tessmoor::cli::Answer answer =
            tessmoor::cli::verifyCommand({"verify", "--days", days, "--from", "2026-01-01"}, {"2026-01-01"});
        if (answer.status != 0) state.SkipWithError("a deal failed its check");
    }
    state.SetItemsProcessed(state.iterations() * (tessmoor::LEVEL_COUNT + state.range(0)));
}
BENCHMARK(verifyDeals)->Arg(365)->Arg(3650)->Unit(benchmark::kMillisecond);

}  // namespace
