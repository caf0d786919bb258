/*
 * Turns a press on one of the meta layer's controls into a change of the store or a call to
 * another part of the controller. onAction looks the press's word up in ACTIONS and runs the
 * handler, which reads the press's argument as it needs: a claim, an item id, a slot, a tab or a
 * game. Handlers that change something change the store first and then open the panel again, so
 * that it is built from the new state.
 */
#include <charconv>

#include "common/query_text.hpp"
#include "meta/looks_catalogue.hpp"
#include "meta/looks_equipping.hpp"
#include "meta/meta_controller.hpp"

// The player's presses on the meta layer's controls, by action word.
namespace tessmoor::meta {

namespace {

constexpr double DAILY_POINTS = 5;

// "{tier}:f" or "{tier}:p".
std::optional<ClaimRef> readClaim(std::string_view arg) {
    // "12:p" gives tier 12 of the premium column. The number must fill all the text before the
    // colon, so "12x:p" and ":p" are both refused, as is a column other than f or p.
    const std::size_t colon = arg.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    int index = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + colon, index);
    const std::string_view column = arg.substr(colon + 1);
    if (error != std::errc() || end != arg.data() + colon || (column != "f" && column != "p")) return std::nullopt;
    return ClaimRef{index, column == "p"};
}

}  // namespace

const MetaController::Action MetaController::ACTIONS[] = {
    {"season", &MetaController::openPanel},
    {"shop", &MetaController::openPanel},
    {"daily", &MetaController::openPanel},
    {"close", &MetaController::closePanel},
    {"claim", &MetaController::claimReward},
    {"claim-all", &MetaController::claimAll},
    {"take-daily", &MetaController::takeDaily},
    {"tab", &MetaController::showTab},
    {"buy", &MetaController::buy},
    {"equip", &MetaController::equip},
    {"unequip", &MetaController::unequip},
    {"fx", &MetaController::chooseFx},
    {"share", &MetaController::shareAction},
    {"game", &MetaController::openGame},
    {"makekey", &MetaController::makeKey},
    {"copykey", &MetaController::copyKey},
    {"usekey", &MetaController::useKeyAction},
};

void MetaController::onAction(const platform::ActionClick& click) {
    // A disabled control can still report its press, so it is dropped here before any handler
    // runs. A word that is not in the table does nothing.
    if (click.disabled) return;
    for (const Action& action : ACTIONS)
        if (action.word == click.word) return (this->*action.handler)(click);
}

// The action word is also the panel's name, so a new panel of this kind needs only a line in the
// table.
void MetaController::openPanel(const platform::ActionClick& click) { open(click.word); }

void MetaController::closePanel(const platform::ActionClick&) { close(); }

void MetaController::claimReward(const platform::ActionClick& click) {
    const std::optional<ClaimRef> ref = readClaim(click.arg);
    if (season_ && ref)
        if (const std::optional<Reward> reward = store_.claim(season_->key, track_, ref->i, ref->premium))
            rewarded(*reward);
    // The panel opens again even when the argument could not be read, no season runs or the store
    // gave no reward.
    open("season");
}

void MetaController::claimAll(const platform::ActionClick&) {
    if (season_)
        for (const ClaimRef& ref : store_.claimable(season_->key, track_))
            store_.claim(season_->key, track_, ref.i, ref.premium);
    toast("All rewards claimed!");
    open("season");
}

void MetaController::takeDaily(const platform::ActionClick&) {
    // The store decides whether a gift is due; without one there are no points either, and the
    // panel just opens again.
    if (const std::optional<Reward> gift = store_.claimDaily(now())) {
        rewarded(*gift);
        points(DAILY_POINTS);
    }
    open("daily");
}

void MetaController::showTab(const platform::ActionClick& click) {
    shopTab_ = click.arg;
    open("shop");
}

void MetaController::buy(const platform::ActionClick& click) {
    const LookItem* item = findItem(items_, click.arg);
    // The spending comes last in the test, so no gems go for an unknown id or an item without a
    // price.
    if (item && item->gems && store_.spend(*item->gems)) {
        // The item is given before it is put on, because equipped and applyEquippedLooks pass over
        // a look the store does not own.
        store_.give(Reward::look(item->id));
        toast(item->name + " is yours!");
        equipItem(store_, *item, host_.apply, [this] { reapplyFx(); });
    } else {
        toast("Not enough gems yet. Claim your daily gift and season rewards.");
    }
    open("shop");
}

void MetaController::equip(const platform::ActionClick& click) {
    if (const LookItem* item = findItem(items_, click.arg))
        equipItem(store_, *item, host_.apply, [this] { reapplyFx(); });
    // Looks can be changed from more than one panel, so this returns to the one in tab_ rather
    // than always to the shop.
    open(tab_);
}

void MetaController::unequip(const platform::ActionClick& click) {
    unequipSlot(store_, click.arg, host_.apply, [this] { reapplyFx(); });
    open(tab_);
}

void MetaController::chooseFx(const platform::ActionClick& click) {
    // Only these two words are taken here; a particular effect is chosen through equip, which
    // records its slot as well.
    if (click.arg == "auto" || click.arg == "off") chooseEffect(store_, click.arg, [this] { reapplyFx(); });
    open(tab_);
}

void MetaController::shareAction(const platform::ActionClick& click) { share(click.arg); }

// The key goes on at once; the shop shows it now and again once the first
// synchronisation has ended, whatever its outcome.
void MetaController::makeKey(const platform::ActionClick&) {
    keys_.setKeyOn();
    synchronise({}, [this](SyncOutcome) { open("shop"); });
    open("shop");
}

void MetaController::copyKey(const platform::ActionClick&) {
    ports_.layer.outside.copyText(keyDisplay(keys_.playerKey()), [this](bool copied) {
        if (copied) return toast("Key copied. Keep it somewhere safe.");
        // When copying fails, the key's text is selected for the player to copy by hand, and the
        // toast appears only if that selection worked.
        if (ports_.layer.metaPage.selectText(KEY_TEXT_ID)) toast("Key selected: copy it with your device.");
    });
}

void MetaController::useKeyAction(const platform::ActionClick&) { useKey(); }

void MetaController::openGame(const platform::ActionClick& click) {
    // The game's id is encoded because it becomes one segment of the address's path.
    openOutside(ports_.layer.settings.makerSite + "/games/" + query_text::encodeComponent(click.arg) + "/",
                CopiedForPlayer::Address);
}

}  // namespace tessmoor::meta
