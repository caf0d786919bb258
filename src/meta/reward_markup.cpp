#include "meta/looks_catalogue.hpp"
#include "meta/number_format.hpp"
#include "meta/panel_markup.hpp"
#include "meta/panel_parts.hpp"

namespace tessmoor::meta {

namespace {

std::string countChip(const std::string& icon, const std::string& count) {
    return markup::element("span", "pm-chip", icon + "<b>" + count + "</b>");
}

std::string itemChip(const LookItem& item) {
    return markup::element(
        "span", "pm-chip pm-chip-item",
        parts::preview(parts::itemPaint(item.id), 56, "pm-cv pm-cv56") + markup::textElement("small", "", item.name));
}

}  // namespace

std::string rewardHtml(const Reward& reward, const std::vector<LookItem>& items) {
    switch (reward.kind) {
        case Reward::Kind::Gems: return countChip(parts::gemIcon(), std::to_string(reward.amount));
        case Reward::Kind::Coins: return countChip(parts::coinIcon(), formatNumber(reward.amount));
        case Reward::Kind::Item: {
            const LookItem* item = findItem(items, reward.item);
            return item ? itemChip(*item) : "";
        }
    }
    return "";
}

}  // namespace tessmoor::meta
