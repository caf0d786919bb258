// The stored run ("tessmoor.run.v1") as the game meets it: Continue takes the
// record from the store and resumes it when it fits the board it names, then
// a player undoes, asks for a hint and shuffles, and the autoplayer plays the
// board to its end. One game, started once, meets every input: starting the
// page costs far more than a run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/game_fixture.hpp"
#include "property.hpp"
#include "rng.hpp"
#include "run_snapshot_json.hpp"
#include "run_storage.hpp"

using namespace tessmoor;

namespace {

constexpr double A_WHILE_MS = 10'000;  // longer than any timer a game sets

testing::GameFixture& startedGame() {
    static testing::GameFixture game;
    if (!game.game) game.start();
    return game;
}

// What the game stores for the resumed board reads back as the same run.
void requireStoredFormReadsBack(const Board& board) {
    const RunSnapshot run = board.snapshot();
    fuzzing::require(runSnapshotFromJson(runSnapshotToJson(run)) == run, "a resumed run's stored form reads back");
}

void playResumedBoard(app::GameFlow& flow) {
    requireStoredFormReadsBack(*flow.board());
    flow.undo();
    flow.hint();
    flow.shuffle();
    Rng rng(flow.board()->seed);
    botPlay(*flow.board(), [&rng] { return rng.next(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::GameFixture& game = startedGame();
    game.store.items[app::RUN_KEY] = std::string(reinterpret_cast<const char*>(data), size);
    game.flow().resumeSaved();
    if (game.flow().board()) {
        playResumedBoard(game.flow());
        game.flow().menu();
    }
    game.clock.advance(A_WHILE_MS);
    return 0;
}
