#include "meta/daily_gift.hpp"
#include "meta/panel_markup.hpp"
#include "meta/panel_parts.hpp"

namespace tessmoor::meta {

namespace {

constexpr int DAYS = static_cast<int>(DAILY_GIFTS.size());

// The card of the next gift while it waits, else the card of today's.
int currentDay(const DailyCycle& daily, bool ready) { return ready ? daily.step : (daily.step + DAYS - 1) % DAYS; }

std::string dayClasses(int day, int current, bool ready) {
    std::string classes = day == DAYS - 1 ? "pm-day pm-big" : "pm-day";
    if (day < current || (!ready && day == current)) classes += " pm-done";
    if (ready && day == current) classes += " pm-now";
    return classes;
}

std::string dayCards(const PanelView& v) {
    const int current = currentDay(v.state.daily, v.giftReady);
    std::string cards;
    for (int day = 0; day < DAYS; ++day)
        cards += markup::element("div", dayClasses(day, current, v.giftReady),
                                 "<b>Day " + std::to_string(day + 1) + "</b>" + rewardHtml(DAILY_GIFTS[day], v.items));
    return markup::element("div", "pm-days", cards);
}

}  // namespace

std::string dailyPanelHtml(const PanelView& v) {
    const std::string action = v.giftReady ? parts::mainButton("take-daily", "Claim today's gift")
                                           : parts::line("Claimed today. Come back tomorrow!");
    return parts::panel("Daily gift", v.state.gems,
                        parts::line("A gift every day you play. Day 7 is the big one, then the week starts again.") +
                            dayCards(v) + action + parts::link("shop", "Spend gems in the shop"),
                        false);
}

}  // namespace tessmoor::meta
