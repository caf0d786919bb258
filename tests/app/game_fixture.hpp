#pragma once

#include "autoplay.hpp"
#include "fake/fake_clock.hpp"
#include "fake/fake_page.hpp"
#include "fake/fake_store.hpp"
#include "fake/recording_audio.hpp"
#include "game_app.hpp"

namespace tessmoor::testing {

// The whole game on fake ports, started as the page starts it.
struct GameFixture {
    platform::fake::FakePage page;
    platform::fake::FakeClock clock;
    platform::fake::FakeStore store;
    platform::fake::RecordingAudio audio;
    std::unique_ptr<app::GameApp> game;

    GameFixture() {
        for (const char* id : {"splash", "ui", "hud", "question", "toasts", "time", "left", "pairs", "undo-btn",
                               "shuffle-btn", "lvl-name", "layout-name"})
            page.elements[id] = {};
        clock.today = "2026-03-10";
    }

    app::GameApp& start() {
        game = std::make_unique<app::GameApp>(
            app::Ports{page, clock, store, audio, [] { return 0.5; }, "https://pelmora.example"});
        game->start();
        return *game;
    }

    app::GameFlow& flow() { return game->flow(); }
    Board& board() { return *flow().board(); }

    // Matches the first pair the board offers, through the view as a press would.
    void matchAPair() {
        const std::optional<TilePair> pair = board().hint();
        press(*pair->first);
        press(*pair->second);
    }

    void press(const Tile& tile) {
        const view::Point p = game->tilePoint(tile);
        page.pointerDown("game", p.x, p.y);
    }

    // Clears the current board by autoplay and lets the flow see the win.
    void winBoard() {
        botPlay(board(), [] { return 0.5; });
        flow().after();
    }

    const std::string& screen() { return page.element("ui").text; }
    std::string toastsText() {
        std::string all;
        for (const std::string& t : page.element("toasts").children) all += t;
        return all;
    }
};

}  // namespace tessmoor::testing
