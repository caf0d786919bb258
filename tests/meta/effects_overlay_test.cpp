#include <gtest/gtest.h>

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

struct OverlayFixture : testing::Test {
    FakePage page;
    FakeOverlayPage overlayPage{page};
    FakeClock clock;
    double nextRandom = 0.5;
    std::unique_ptr<EffectsOverlay> overlay;

    void create(double width = 1280, double height = 720) {
        page.window = {width, height};
        overlay =
            std::make_unique<EffectsOverlay>(OverlayPorts{page, overlayPage, clock, [this] { return nextRandom; }});
    }
    RecordingCanvas& drawing() { return page.canvasNamed("pm-fx").recorder; }
    std::vector<std::string> drawnImages() { return drawing().named("drawImage"); }
};

}  // namespace

TEST_F(OverlayFixture, AppendsItsCanvasSizedToTheWindow) {
    create();
    EXPECT_EQ(overlayPage.appendedCanvases, std::vector<std::string>{"pm-fx"});
    EXPECT_EQ(page.canvasNamed("pm-fx").width(), 1280);
    page.resizeTo(800, 600);
    EXPECT_EQ(page.canvasNamed("pm-fx").height(), 600);
}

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
    clock.advance(16);
    clock.runFrame();
    EXPECT_EQ(drawnImages().size(), 35u);
    EXPECT_EQ(drawing().named("globalAlpha").front(), "globalAlpha 0.8");
}

TEST_F(OverlayFixture, MovesParticlesAndSendsThemBackInFromTheirStart) {
    create(800, 600);
    overlay->set("snow", seasonNamed("winter").palette);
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
    for (int step = 0; step < 40; ++step) overlay->frame(clock.nowMs() + 50 * (step + 1));
    for (const Particle& p : overlay->particles()) EXPECT_LT(p.y, 600) << "re-entered at the top";
}

TEST_F(OverlayFixture, DrawsNothingWhileHiddenAndDoesNotJumpAfter) {
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    const double y = overlay->particles()[0].y;
    overlayPage.isHidden = true;
    clock.advance(5000);
    clock.runFrame();
    EXPECT_TRUE(drawnImages().empty());
    clock.advance(60000);
    overlayPage.show();
    overlay->frame(clock.nowMs() + 10);
    EXPECT_NEAR(overlay->particles()[0].y, y + 0.01 * 33, 1e-9);
}

TEST_F(OverlayFixture, EndsTheOldFrameLoopOnEverySet) {
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    overlay->set("snow", seasonNamed("winter").palette);
    clock.advance(16);
    clock.runFrame();
    EXPECT_EQ(drawnImages().size(), 35u);
    EXPECT_EQ(clock.pendingFrames(), 1u);
}

TEST_F(OverlayFixture, ClearsOnlyACanvasThatHoldsPixels) {
    const auto clears = [this] { return drawing().named("clearRect").size(); };
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    EXPECT_EQ(clears(), 0u) << "a new canvas is already clear";
    clock.advance(16);
    clock.runFrame();
    drawing().calls.clear();
    overlay->set("petals", seasonNamed("spring").palette);
    EXPECT_EQ(clears(), 1u) << "the snow drawn must go";
    overlay->set("none", seasonNamed("spring").palette);
    EXPECT_EQ(clears(), 1u) << "nothing was drawn since";

    overlay->set("snow", seasonNamed("winter").palette);
    clock.advance(16);
    clock.runFrame();
    page.resizeTo(800, 600);
    overlay->set("none", seasonNamed("winter").palette);
    EXPECT_EQ(clears(), 0u) << "resizing cleared it";
}

TEST_F(OverlayFixture, StaysHiddenForPlayersWhoPreferLessMotion) {
    overlayPage.reducedMotion = true;
    create();
    overlay->set("snow", seasonNamed("winter").palette);
    EXPECT_EQ(overlay->kind(), "none");
    EXPECT_TRUE(overlay->particles().empty());
    EXPECT_TRUE(page.hasClass("pm-fx", "off"));
    EXPECT_EQ(clock.pendingFrames(), 0u);
}

struct EffectFixture : OverlayFixture {
    FakeStore backing;
    MetaStore store{backing, "tessmoor"};
    std::vector<LookItem> catalogue = buildCatalogue(app::LOOK_SLOTS, BUILTIN_SEASONS.seasons);
    std::optional<ActiveSeason> active = resolveSeason(BUILTIN_SEASONS, *parseDay("2026-12-15") + 43200000);

    void choose(const std::string& fx, bool owned = true) {
        if (owned && fx != "auto" && fx != "off") store.give(Reward::look(fx));
        store.chooseFx(fx);
        applyFx(overlay.get(), store, {catalogue, BUILTIN_SEASONS, active});
    }
};

TEST_F(EffectFixture, ShowsTheChosenEffect) {
    create();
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
    EXPECT_EQ(reapplied, 3);
    EXPECT_EQ(applied,
              (std::vector<std::pair<std::string, std::string>>{{"tiles", "winter-tiles"}, {"tiles", "(own)"}}));
}

TEST_F(EffectFixture, AppliesOnlyOwnedEquippedLooksAtStart) {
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
