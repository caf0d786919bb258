#pragma once

#include <optional>
#include <string>
#include <vector>

#include "meta/panel_view.hpp"
#include "meta/reward.hpp"

// The meta layer's menu bar and panels as markup, built from the
// controller's state. Every control carries its action word in "data-pm"
// and its argument in "data-arg".
namespace tessmoor::meta {

// The season button (while a season runs), the daily gift and shop
// buttons and the gem balance, for the host's main menu.
std::string menuBarHtml(const PanelView& v);

std::string dailyPanelHtml(const PanelView& v);
// The active season's track; a "Seasons" panel when none runs.
std::string seasonPanelHtml(const PanelView& v);
// The shop's tabs and the content of the one shown.
std::string shopPanelHtml(const PanelView& v);

// A reward's chip; nothing for a look missing from the catalogue.
std::string rewardHtml(const Reward& reward, const std::vector<LookItem>& items);

// The shop's pieces.
std::string itemCardHtml(const LookItem& item, const PanelView& v);
std::string keyTabHtml(const std::optional<std::string>& shownKey);

}  // namespace tessmoor::meta
