/*
 * Composes each announcement from shared parts: the name of a pair, a count with its noun, and the
 * sentence on the tiles left. The functions only return text and keep no state, so the caller
 * decides when it is spoken.
 */
#include "announcements.hpp"

#include "tile_kinds.hpp"
#include "tile_names.hpp"

namespace tessmoor::app {

namespace {

// "two Red dragons", or both names when the kinds differ within a group.
std::string pairName(int firstKind, int secondKind) {
    if (firstKind == secondKind) return "two " + tilesName(firstKind);
    return tileName(firstKind) + " and " + tileName(secondKind);
}

// Every count but 1 takes a plain "s", 0 included ("0 stars"), so the noun must have a regular
// plural.
std::string counted(int count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string tilesLeftSentence(int tilesLeft) {
    if (tilesLeft == 0) return "Board cleared.";
    return counted(tilesLeft, "tile") + " left.";
}

}  // namespace

std::string focusAnnouncement(int kind, bool free) {
    std::string text = tileName(kind);
    // The id is tested before it indexes TILE_KINDS; an id that fails the test, or a kind with no
    // group, just goes without the "matches any" part.
    if (isKindId(kind) && !TILE_KINDS[static_cast<std::size_t>(kind)].group.empty())
        text += ", matches any " + std::string(TILE_KINDS[static_cast<std::size_t>(kind)].group);
    return text + (free ? ", free" : ", blocked");
}

std::string matchAnnouncement(int firstKind, int secondKind, int tilesLeft) {
    return "Matched " + pairName(firstKind, secondKind) + ". " + tilesLeftSentence(tilesLeft);
}

std::string hintAnnouncement(int firstKind, int secondKind) {
    return "Hint: " + pairName(firstKind, secondKind) + " are free to match.";
}

std::string resultAnnouncement(const Results& results) {
    // Levels count from 0 in the code and from 1 for the player: level 2 is read out as "Level 3".
    std::string text = results.daily ? "Daily puzzle" : "Level " + std::to_string(results.level + 1);
    text += " cleared in " + formatClock(results.time);
    text += results.daily ? "." : " with " + counted(results.stars, "star") + ".";
    if (results.best) text += " New best time!";
    if (!results.newTheme.empty()) text += " New theme open: " + results.newTheme + ".";
    return text;
}

}  // namespace tessmoor::app
