#pragma once

#include <string>

namespace tessmoor {

// A kind as a player calls it: "Bamboo 5", "East wind", "Red dragon",
// "Pink flower", "Spring season". "" for an id that names no kind.
std::string tileName(int kind);

// The name of two or more tiles of the kind: "Bamboo 5s", "Red dragons".
std::string tilesName(int kind);

}  // namespace tessmoor
