/*
 * Turns a reward into a JSON object with one member, whose name tells the kind; the field that
 * kind leaves unused is not written.
 */
#include "meta/reward.hpp"

namespace tessmoor::meta {

stored_json::Json rewardJson(const Reward& reward) {
    switch (reward.kind) {
        case Reward::Kind::Gems: return {{"gems", reward.amount}};
        case Reward::Kind::Coins: return {{"coins", reward.amount}};
        case Reward::Kind::Item: break;
    }
    return {{"item", reward.item}};
}

}  // namespace tessmoor::meta
