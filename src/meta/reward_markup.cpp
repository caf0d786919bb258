/*
 * Draws a reward as a small chip for the panels. Gems and coins share countChip, an icon beside a
 * count that is also given in spoken form, while a look gets a painted preview above its name.
 * Looks are found by id in the list the caller passes.
 */
#include "meta/looks_catalogue.hpp"
#include "meta/number_format.hpp"
#include "meta/panel_markup.hpp"
#include "meta/panel_parts.hpp"

namespace tessmoor::meta {

namespace {

std::string countChip(const std::string& markup) { return markup::element("span", "pm-chip", markup); }

std::string coinCount(long long coins) {
    const std::string shown = formatNumber(coins);
    return markup::shownAndSpoken("b", shown, markup::countOf(shown, coins, "coin", "coins"));
}

std::string itemChip(const LookItem& item) {
    // The size 56 also appears in the class pm-cv56, so the two change together.
    return markup::element(
        "span", "pm-chip pm-chip-item",
        parts::preview(parts::itemPaint(item.id), 56, "pm-cv pm-cv56") + markup::textElement("small", "", item.name));
}

}  // namespace

std::string rewardHtml(const Reward& reward, const std::vector<LookItem>& items) {
    switch (reward.kind) {
        case Reward::Kind::Gems:
            return countChip(parts::gemIcon() + parts::spokenGems(std::to_string(reward.amount), reward.amount));
        case Reward::Kind::Coins: return countChip(parts::coinIcon() + coinCount(reward.amount));
        case Reward::Kind::Item: {
            const LookItem* item = findItem(items, reward.item);
            // An id that the list does not hold gives no markup at all.
            return item ? itemChip(*item) : "";
        }
    }
    return "";
}

}  // namespace tessmoor::meta
