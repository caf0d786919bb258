// One line per level with the kinds of its deal and of its deal after one
// shuffle, then the daily board of the day given as the argument, as a stored
// run. The output must be identical on every platform.
#include <iostream>
#include <string>

#include "daily.hpp"
#include "levels.hpp"
#include "run_snapshot_json.hpp"

namespace {

void printKinds(const tessmoor::Board& board) {
    for (const tessmoor::Tile& t : board.tiles()) std::cout << ' ' << t.kind;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: deal-fingerprint YYYY-MM-DD\n";
        return 2;
    }
    for (int i = 0; i < tessmoor::LEVEL_COUNT; ++i) {
        const tessmoor::LevelDef def = tessmoor::levelDef(i);
        tessmoor::Board board(*def.layout, def.seed, def.kinds);
        std::cout << "level " << i << ':';
        printKinds(board);
        board.shuffle();
        std::cout << " |";
        printKinds(board);
        std::cout << '\n';
    }
    const tessmoor::Board daily = tessmoor::dealDaily(argv[1]);
    std::cout << "daily " << tessmoor::runSnapshotToJson(daily.snapshot()) << '\n';
    return 0;
}
