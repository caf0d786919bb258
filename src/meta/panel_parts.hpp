#pragma once

#include <string>
#include <string_view>

#include "common/markup.hpp"
#include "meta/meta_state.hpp"

// The pieces every surface of the meta layer is built from. Parameters
// named `text` are escaped; parameters named `markup` are put in as they are.
namespace tessmoor::meta::parts {

// A button whose action word the meta layer's click handler reads.
std::string control(markup::ButtonParts parts);

std::string gemIcon();
std::string coinIcon();
// A count of gems as shown ("1,000"), heard with its noun ("1,000 gems").
std::string spokenGems(std::string_view shown, long long gems);
// The gem icon and the balance, grouped.
std::string gemPill(long long gems);

// A canvas the controller paints from its paint text ("motif:winter",
// "item:winter-tiles"), `size` CSS pixels square.
std::string preview(std::string_view paint, int size, std::string_view classes);
std::string motifPaint(std::string_view seasonId);
std::string itemPaint(std::string_view itemId);

// The id of a panel's title, which names it as a dialog.
inline constexpr std::string_view PANEL_TITLE_ID = "pm-title";

// A panel: the header row (title, gem pill, close button) over the body,
// as a modal dialog named by its title.
std::string panel(std::string_view text, long long gems, std::string_view markup, bool wide);

std::string mainButton(std::string_view act, std::string_view text);
std::string smallButton(std::string_view act, std::string arg, std::string markup, bool on = false);
std::string link(std::string_view act, std::string_view text);
std::string heading(std::string_view text);
// A secondary line of text.
std::string line(std::string_view markup);
std::string smallLine(std::string_view markup);

// Whether the record holds the look.
bool owns(const MetaState& state, std::string_view id);

// "12 days left", "1 day left".
std::string daysLeft(int days);

}  // namespace tessmoor::meta::parts
