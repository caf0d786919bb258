#pragma once

#include <array>

#include "meta/reward.hpp"

namespace tessmoor::meta {

// The seven-day gift cycle: 200 gems a cycle, then again from day 1.
inline const std::array<Reward, 7> DAILY_GIFTS = {Reward::gems(10), Reward::gems(15), Reward::gems(20),
                                                  Reward::gems(25), Reward::gems(30), Reward::gems(40),
                                                  Reward::gems(60)};

}  // namespace tessmoor::meta
