#include "meta/browser_fallback.hpp"

#include <algorithm>
#include <array>

namespace tessmoor::meta {
namespace {

constexpr std::array<BrowserFallback, 2> FALLBACKS{{
    {CopiedForPlayer::Address, true, "Could not open your browser. The address is copied: paste it there."},
    {CopiedForPlayer::Message, false, "Could not open your browser. The message is copied: paste it anywhere."},
}};

}  // namespace

const BrowserFallback& browserFallback(CopiedForPlayer copied) {
    return *std::find_if(FALLBACKS.begin(), FALLBACKS.end(),
                         [copied](const BrowserFallback& fallback) { return fallback.copied == copied; });
}

}  // namespace tessmoor::meta
