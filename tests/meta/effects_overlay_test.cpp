/*
 * Checks the effects drawn over the game page, from particle counts to the choice of an owned
 * effect, on fakes that record canvas calls. Time moves when a test advances the fake clock, and a
 * drawing comes when the frame then asked for is run. OverlayFixture builds an overlay on demand,
 * while SnowScene has a snowing one with its own page, clock and random numbers, so that whole
 * runs can be compared. EffectFixture adds a store, a catalogue and a season, to follow a stored
 * choice until it reaches the overlay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/look_slots.hpp"
#include "fake/fake_clock.hpp"
#include "fake/fake_overlay_page.hpp"
#include "fake/fake_page.hpp"
#include "fake/fake_store.hpp"
#include "meta/effect_choice.hpp"
#include "meta/looks_catalogue.hpp"
#include "meta/looks_equipping.hpp"

using namespace tessmoor;
using namespace tessmoor::meta;
using namespace tessmoor::platform::fake;

namespace {

const Season& seasonNamed(std::string_view id) { return *findSeason(BUILTIN_SEASONS, id); }

// The overlay is declared last so that it is destroyed first, while the page, clock and random
// number it was given still exist.
struct OverlayFixture : testing::Test {
    FakePage page;
    FakeOverlayPage overlayPage{page};
    FakeClock clock;
    double nextRandom = 0.5;
    std::unique_ptr<EffectsOverlay> overlay;

    void create(double width = 1280, double height = 720) {
        // The window gets its size before the overlay exists, because the canvas size and the
        // particle count come from it. A second call replaces the overlay.
        page.window = {width, height};
        overlay =
            std::make_unique<EffectsOverlay>(OverlayPorts{page, overlayPage, clock, [this] { return nextRandom; }});
    }
    RecordingCanvas& drawing() { return page.canvasNamed("pm-fx").recorder; }
    std::vector<std::string> drawnImages() { return drawing().named("drawImage"); }
    // Lets the time of a frame pass, and draws it.
    void drawNextFrame() {
        // Advancing the clock lets the timer between two drawings run out, and runFrame() then
        // carries out the frame that was asked for, so the order matters.
        clock.advance(EFFECTS_DRAW_EVERY_MS);
        clock.runFrame();
    }
};

// The same numbers from the same start, for drawings to compare.
struct RepeatableRandom {
    unsigned state = 12345;
    double operator()() {
        state = state * 1103515245u + 12345u;
        // Dropping the low eight bits and dividing by 2 to the 24th gives a number from 0 up to,
        // but not including, 1. With a 32-bit unsigned the first state is 3554416254, which
        // becomes 13884438 and then about 0.828.
        return (state >> 8) / static_cast<double>(1u << 24);
    }
};

// An overlay of its own, drawing the winter snow at a cadence.
struct SnowScene {
    FakePage page;
    FakeOverlayPage overlayPage{page};
    FakeClock clock;
    RepeatableRandom random;
    double drawEveryMs;
    std::unique_ptr<EffectsOverlay> overlay;

    explicit SnowScene(double drawEvery) : drawEveryMs(drawEvery) {
        page.window = {800, 600};
        // std::ref makes the overlay use the scene's own generator instead of a copy. Each scene
        // starts from the same seed, so two scenes get the same numbers if they ask in the same
        // order.
        overlay = std::make_unique<EffectsOverlay>(OverlayPorts{page, overlayPage, clock, std::ref(random)}, drawEvery);
        overlay->set("snow", seasonNamed("winter").palette);
    }
    // Runs the frames for a while; every frame starts with clearing the canvas.
    void run(double ms) {
        // Half a step of slack gives the nearest whole number of frames, whatever rounding the sum
        // gathers: 2000 ms at 1000/60 ms makes 120 frames, where comparing ran alone with ms could
        // let in a 121st.
        for (double ran = 0; ran + drawEveryMs / 2 < ms; ran += drawEveryMs) {
            clock.advance(drawEveryMs);
            clock.runFrame();
        }
    }
    // The calls of the last frame drawn.
    std::vector<std::string> lastFrame() {
        const std::vector<std::string>& calls = page.canvasNamed("pm-fx").recorder.calls;
        const auto clear = std::find_if(calls.rbegin(), calls.rend(),
                                        [](const std::string& call) { return call.starts_with("clearRect"); });
        // A reverse iterator's base() lies one past the element found, so one is taken off to
        // include the clearRect itself. At least one frame must have been drawn before.
        return {clear.base() - 1, calls.end()};
    }
};

}  // namespace

TEST_F(OverlayFixture, AppendsItsCanvasSizedToTheWindow) {
    create();
    EXPECT_EQ(overlayPage.appendedCanvases, std::vector<std::string>{"pm-fx"});
    EXPECT_EQ(page.canvasNamed("pm-fx").width(), 1280);
    page.resizeTo(800, 600);
    EXPECT_EQ(page.canvasNamed("pm-fx").height(), 600);
}

// Sunbeams come to two fifths of the other kinds, rounded down: 14 for 35 at 1280x720, 7 for 18 at
// 800x600. Growth with the area has a limit: 1920x1080 has 2.25 times the area of 1280x720, but 46
// particles where 35 x 2.25 would give 78.
TEST_F(OverlayFixture, CountsParticlesByWindowArea) {
    const struct {
        double width, height;
        const char* kind;
        std::size_t particles, sprites;
    } cases[] = {
        {1280, 720, "snow", 35, 2},   {1280, 720, "sunbeams", 14, 2}, {800, 600, "petals", 18, 2},
        {800, 600, "sunbeams", 7, 2}, {1920, 1080, "leaves", 46, 3},  {3840, 2160, "sunbeams", 18, 2},
        {1280, 720, "bats", 35, 4},   {1280, 720, "confetti", 35, 8}, {1280, 720, "lanterns", 35, 4},
        {1280, 720, "stars", 35, 4},  {1280, 720, "glitter", 35, 2},
    };
    for (const auto& c : cases) {
        create(c.width, c.height);
        overlay->set(c.kind, seasonNamed("winter").palette);
        EXPECT_EQ(overlay->particles().size(), c.particles) << c.kind << " " << c.width;
        EXPECT_EQ(overlay->spriteCount(), c.sprites) << c.kind;
        EXPECT_FALSE(page.hasClass("pm-fx", "off"));
    }
}

TEST_F(OverlayFixture, PaintsWinterSpritesInItsLightAndAccent) {
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    ASSERT_EQ(page.createdImages.size(), 2u);
    EXPECT_EQ(page.createdImages[0]->recorder.named("strokeStyle"), std::vector<std::string>{"strokeStyle #e8f4ff"});
    EXPECT_EQ(page.createdImages[1]->recorder.named("strokeStyle"), std::vector<std::string>{"strokeStyle #9fd8ff"});
    drawNextFrame();
    EXPECT_EQ(drawnImages().size(), 35u);
    EXPECT_EQ(drawing().named("globalAlpha").front(), "globalAlpha 0.8");
}

TEST_F(OverlayFixture, MovesParticlesAndSendsThemBackInFromTheirStart) {
    create(800, 600);
    overlay->set("snow", seasonNamed("winter").palette);
    // spawn(false) puts a particle 20 pixels outside the edge its kind comes in from: snow at -20,
    // above the window, and sunbeams at 600 + 20 = 620, below it. As y grows downwards, rising
    // sunbeams have a negative vy.
    const Particle spawnedLow = overlay->spawn(false);
    EXPECT_EQ(spawnedLow.y, -20);
    overlay->set("sunbeams", seasonNamed("summer").palette);
    EXPECT_EQ(overlay->spawn(false).y, 620);
    EXPECT_LT(overlay->spawn(false).vy, 0);

    overlay->set("snow", seasonNamed("winter").palette);
    nextRandom = 0.99;  // every particle starts at the bottom edge and falls fast
    overlay = nullptr;
    create(800, 600);
    overlay->set("snow", seasonNamed("winter").palette);
    // frame() is called directly with times 50 ms apart, so the 40 steps cover two seconds while
    // the fake clock stands still.
    for (int step = 0; step < 40; ++step) overlay->frame(clock.nowMs() + 50 * (step + 1));
    for (const Particle& p : overlay->particles()) EXPECT_LT(p.y, 600) << "re-entered at the top";
}

TEST_F(OverlayFixture, DrawsNothingOutOfUseAndGoesOnFromWhereItStood) {
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    drawNextFrame();
    const Particle before = overlay->particles()[0];
    overlayPage.setInUse(false);
    EXPECT_TRUE(overlayPage.still) << "the page's animations are held too";
    drawing().calls.clear();
    clock.advance(600000);
    EXPECT_EQ(clock.pendingFrames(), 0u);
    EXPECT_TRUE(drawing().calls.empty());
    EXPECT_EQ(overlay->particles()[0].y, before.y);

    overlayPage.setInUse(true);
    EXPECT_FALSE(overlay->resting()) << "coming back is using the window";
    EXPECT_FALSE(overlayPage.still);
    drawNextFrame();
    EXPECT_EQ(drawnImages().size(), 35u);
    const double fallen = overlay->particles()[0].y - before.y;
    EXPECT_GT(fallen, 0);
    // vy is in pixels a second, so the fall allowed is that of one wait between drawings plus one
    // display frame. Had the ten minutes out of use counted, the flake would have been due 600
    // times vy.
    EXPECT_LE(fallen, before.vy * (EFFECTS_DRAW_EVERY_MS + 1000.0 / 60) / 1000) << "one frame's fall, no jump";
}

TEST(EffectsCadence, DrawsWhereDrawingEveryDisplayFrameWould) {
    // Every two seconds for 40 s, long enough for most flakes to fall out and come back in.
    const auto framesEveryTwoSeconds = [](double drawEveryMs) {
        // Each cadence gets a fresh scene with the same seed. Samples lie two seconds apart
        // because 1000/60, 50, 100 and 250 ms fit into 2000 ms a whole number of times (120, 40,
        // 20 and 8), so the frames compared fall at the same moments.
        SnowScene scene(drawEveryMs);
        std::vector<std::vector<std::string>> frames;
        for (int second = 2; second <= 40; second += 2) {
            scene.run(2000);
            frames.push_back(scene.lastFrame());
        }
        return frames;
    };
    const std::vector<std::vector<std::string>> everyDisplayFrame = framesEveryTwoSeconds(1000.0 / 60);
    // Forty calls, two for each flake and four for the frame as a whole. This keeps the comparison
    // below from passing on empty frames.
    EXPECT_EQ(everyDisplayFrame.back().size(), 4 + 2 * 18u) << "18 flakes drawn";
    const struct {
        const char* name;
        double drawEveryMs;
    } cadences[] = {{"50 ms", 50}, {"the chosen cadence", EFFECTS_DRAW_EVERY_MS}, {"100 ms", 100}, {"250 ms", 250}};
    for (const auto& cadence : cadences)
        EXPECT_EQ(framesEveryTwoSeconds(cadence.drawEveryMs), everyDisplayFrame) << cadence.name;
}

TEST(EffectsRest, ComesToRestAfterTwoMinutesWithoutInputAndStartsAgainAtTheNext) {
    SnowScene scene(EFFECTS_DRAW_EVERY_MS);
    // The two runs make 238 s in all, but the key press leaves no stretch of 120 s without input.
    // The 2 s that follow take the quiet time to 121 s.
    scene.run(119000);
    scene.page.keyDown("x");
    scene.run(119000);
    EXPECT_FALSE(scene.overlay->resting()) << "a key press restarts the two minutes";
    EXPECT_EQ(scene.overlay->particles().size(), 18u);

    scene.run(2000);
    EXPECT_TRUE(scene.overlay->resting());
    EXPECT_TRUE(scene.overlayPage.still) << "the page's animations rest too";
    std::size_t left = scene.overlay->particles().size();
    // Rest does not remove the flakes at once: those in the air fall out and are not replaced. The
    // limit on the clock ends the loop if that fails to happen.
    while (!scene.overlay->particles().empty()) {
        scene.run(1000);
        EXPECT_LE(scene.overlay->particles().size(), left) << "none comes in at rest";
        left = scene.overlay->particles().size();
        ASSERT_LT(scene.clock.nowMs(), 600000) << "the flakes never finished their fall";
    }
    const std::vector<std::string> last = scene.lastFrame();
    EXPECT_EQ(
        std::count_if(last.begin(), last.end(), [](const std::string& call) { return call.starts_with("drawImage"); }),
        0)
        << "the last flake is wiped";
    scene.clock.advance(60000);
    EXPECT_EQ(scene.clock.pendingFrames(), 0u);

    scene.page.pointerDown("game", 10, 10);
    EXPECT_FALSE(scene.overlay->resting());
    EXPECT_FALSE(scene.overlayPage.still);
    scene.run(EFFECTS_DRAW_EVERY_MS);
    // One drawing after the press a single flake is in. Five seconds later there are between 6 and
    // 17, and after thirty more the full 18.
    ASSERT_EQ(scene.overlay->particles().size(), 1u) << "they come back one by one";
    EXPECT_LT(scene.overlay->particles()[0].y, 0) << "from above the window";
    scene.run(5000);
    EXPECT_GT(scene.overlay->particles().size(), 5u);
    EXPECT_LT(scene.overlay->particles().size(), 18u);
    scene.run(30000);
    EXPECT_EQ(scene.overlay->particles().size(), 18u);
}

TEST_F(OverlayFixture, EndsTheOldFrameLoopOnEverySet) {
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    overlay->set("snow", seasonNamed("winter").palette);
    // A loop left over from the first set() would draw in this frame as well and bring the images
    // to 70.
    drawNextFrame();
    EXPECT_EQ(drawnImages().size(), 35u);
    EXPECT_EQ(clock.pendingTimers(), 2u) << "the frames' timer and the rest's";
}

TEST_F(OverlayFixture, ClearsOnlyACanvasThatHoldsPixels) {
    const auto clears = [this] { return drawing().named("clearRect").size(); };
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    EXPECT_EQ(clears(), 0u) << "a new canvas is already clear";
    drawNextFrame();
    drawing().calls.clear();
    overlay->set("petals", seasonNamed("spring").palette);
    EXPECT_EQ(clears(), 1u) << "the snow drawn must go";
    overlay->set("none", seasonNamed("spring").palette);
    EXPECT_EQ(clears(), 1u) << "nothing was drawn since";

    overlay->set("snow", seasonNamed("winter").palette);
    drawNextFrame();
    page.resizeTo(800, 600);
    overlay->set("none", seasonNamed("winter").palette);
    // One clear was counted before and nothing here empties the calls, so 0 means that the resize
    // emptied the record along with the pixels, and that set() added no clear afterwards.
    EXPECT_EQ(clears(), 0u) << "resizing cleared it";
}

TEST_F(OverlayFixture, StaysHiddenForPlayersWhoPreferLessMotion) {
    overlayPage.reducedMotion = true;
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    EXPECT_EQ(overlay->kind(), "none");
    EXPECT_TRUE(overlay->particles().empty());
    EXPECT_TRUE(page.hasClass("pm-fx", "off"));
    clock.advance(1000);
    EXPECT_EQ(clock.pendingFrames(), 0u);
}

struct EffectFixture : OverlayFixture {
    FakeStore backing;
    MetaStore store{backing, "tessmoor"};
    std::vector<LookItem> catalogue = buildCatalogue(app::LOOK_SLOTS, BUILTIN_SEASONS.seasons);
    std::optional<ActiveSeason> active = resolveSeason(BUILTIN_SEASONS, *parseDay("2026-12-15") + 43200000);

    void choose(const std::string& fx, bool owned = true) {
        // The words "auto" and "off" are choices and not items, so there is nothing to own. The
        // item is given before the choice is applied, as an effect not owned gives way to the
        // season's.
        if (owned && fx != "auto" && fx != "off") store.give(Reward::look(fx));
        store.chooseFx(fx);
        applyFx(overlay.get(), store, {catalogue, BUILTIN_SEASONS, active});
    }
};

TEST_F(EffectFixture, ShowsTheChosenEffect) {
    create();
    // Two rows reach the season's snow by falling back: fx-summer is not owned, and fx-carnival,
    // though given, brings no effect of its own. With no season to follow, "auto" shows none.
    const struct {
        const char* fx;
        bool owned;
        bool seasonActive;
        const char* kind;
        std::size_t goldSprites;
    } cases[] = {
        {"auto", true, true, "snow", 0},           {"off", true, true, "none", 0},
        {"auto", true, false, "none", 0},          {"fx-halloween", true, true, "bats", 0},
        {"fx-winter-gold", true, true, "snow", 1}, {"fx-supporter", true, true, "stars", 2},
        {"fx-summer", false, true, "snow", 0},     {"fx-carnival", true, true, "snow", 0},
    };
    for (const auto& c : cases) {
        if (!c.seasonActive) active.reset();
        page.createdImages.clear();
        choose(c.fx, c.owned);
        EXPECT_EQ(overlay->kind(), c.kind) << c.fx;
        std::size_t gold = 0;
        // The sum is compared with zero before it is added, so a sprite counts once however many
        // gold strokes and fills it holds.
        for (const RecordingImage* sprite : page.createdImages)
            gold += sprite->recorder.named("strokeStyle #ffe48a").size() +
                        sprite->recorder.named("fillStyle #ffe48a").size() >
                    0;
        EXPECT_EQ(gold, c.goldSprites) << c.fx;
        active = resolveSeason(BUILTIN_SEASONS, *parseDay("2026-12-15") + 43200000);
    }
    applyFx(nullptr, store, {catalogue, BUILTIN_SEASONS, active});
}

TEST_F(EffectFixture, FollowsTheSeasonWhenTheChosenEffectLeavesTheCalendar) {
    create();
    store.give(Reward::look("fx-ramadan"));
    store.chooseFx("fx-ramadan");
    SeasonsFile newer = BUILTIN_SEASONS;
    // Index 6 has to be the season of the chosen effect. The effect stays owned and chosen in the
    // store but is gone from the calendar and the catalogue built from it.
    newer.seasons.erase(newer.seasons.begin() + 6);
    const std::vector<LookItem> newerCatalogue = buildCatalogue(app::LOOK_SLOTS, newer.seasons);
    applyFx(overlay.get(), store, {newerCatalogue, newer, active});
    EXPECT_EQ(overlay->kind(), "snow");
}

TEST_F(EffectFixture, EquipsLooksAndEffects) {
    create();
    std::vector<std::pair<std::string, std::string>> applied;
    const ApplyLook apply = [&applied](const std::string& slot, const LookItem* item) {
        applied.emplace_back(slot, item ? item->id : "(own)");
    };
    int reapplied = 0;
    const auto reapply = [&reapplied] { ++reapplied; };

    equipItem(store, *findItem(catalogue, "winter-tiles"), apply, reapply);
    equipItem(store, *findItem(catalogue, "fx-winter"), apply, reapply);
    EXPECT_EQ(store.state().fx, "fx-winter");
    chooseEffect(store, "off", reapply);
    EXPECT_EQ(store.state().eq.back(), (std::pair<std::string, std::string>{"fx", "fx-winter"}));
    unequipSlot(store, "fx", apply, reapply);
    EXPECT_EQ(store.state().fx, "auto");
    unequipSlot(store, "tiles", apply, reapply);
    // Three steps touch the effect: equipping fx-winter, choosing "off" and taking "fx" off. The
    // two steps for the tiles go through apply instead.
    EXPECT_EQ(reapplied, 3);
    EXPECT_EQ(applied,
              (std::vector<std::pair<std::string, std::string>>{{"tiles", "winter-tiles"}, {"tiles", "(own)"}}));
}

TEST_F(EffectFixture, AppliesOnlyOwnedEquippedLooksAtStart) {
    // The table look is equipped but not owned, so it is left out. The effect is both, yet stays
    // out too, as effects do not go through this callback.
    store.equip("table", "aurora-table");
    store.equip("fx", "fx-winter");
    store.equip("tiles", "winter-tiles");
    store.give(Reward::look("winter-tiles"));
    store.give(Reward::look("fx-winter"));
    std::vector<std::string> applied;
    applyEquippedLooks(store, catalogue,
                       [&applied](const std::string&, const LookItem* item) { applied.push_back(item->id); });
    EXPECT_EQ(applied, std::vector<std::string>{"winter-tiles"});
    EXPECT_EQ(equipped(store, catalogue, "tiles")->id, "winter-tiles");
    EXPECT_EQ(equipped(store, catalogue, "table"), nullptr);
}

TEST_F(EffectFixture, GivesEveryPlayerTheSupporterItemsOnce) {
    giveSupporterItems(store, app::LOOK_SLOTS);
    giveSupporterItems(store, app::LOOK_SLOTS);
    EXPECT_EQ(store.state().inv, (std::vector<std::string>{"supporter-tiles", "supporter-table", "fx-supporter"}));
}
