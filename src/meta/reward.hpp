#pragma once

#include <string>

#include "common/stored_json.hpp"

namespace tessmoor::meta {

// What a tier of the season track or a daily gift gives: gems, the host
// game's own coins, or a look.
struct Reward {
    enum class Kind { Gems, Coins, Item };
    Kind kind;
    long long amount = 0;  // gems or coins
    std::string item;      // a look's id

    static Reward gems(long long count) { return {Kind::Gems, count, {}}; }
    static Reward coins(long long count) { return {Kind::Coins, count, {}}; }
    static Reward look(std::string id) { return {Kind::Item, 0, std::move(id)}; }

    bool operator==(const Reward&) const = default;
};

// {"gems":n}, {"coins":n} or {"item":"id"}.
stored_json::Json rewardJson(const Reward& reward);

}  // namespace tessmoor::meta
