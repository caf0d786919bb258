#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// What a device and the game service exchange in a synchronisation, and the
// bounds the service holds them to.
namespace tessmoor::service {

// A request body of more bytes is refused unread.
inline constexpr std::size_t MAX_BODY_SIZE = 64 * 1024;
// Gems one synchronisation may add or take.
inline constexpr long long MAX_DELTA = 1'000'000'000;
// Counts (gems, points, sequence numbers) stay integers a page script holds
// exactly.
inline constexpr long long MAX_COUNT = (1LL << 53) - 1;
// Looks and season entries of one request, and of one account.
inline constexpr std::size_t MAX_ITEMS = 2000;
inline constexpr std::size_t MAX_SEASONS = 200;
// Tier indices run from 0 to TIER_COUNT - 1; the daily gift's step from 0 to
// DAILY_STEPS - 1.
inline constexpr int TIER_COUNT = 100;
inline constexpr int DAILY_STEPS = 7;
// Game ids and season keys are words of at most this many characters.
inline constexpr std::size_t MAX_WORD_SIZE = 40;

struct SeasonProgress {
    long long pts = 0;
    std::vector<int> free;  // claimed tier indices, in claim order
    std::vector<int> prem;

    bool operator==(const SeasonProgress&) const = default;
};

struct DailyCycle {
    std::string last;  // "YYYY-MM-DD" of the last claim; "" before the first
    int step = 0;
    long long total = 0;

    bool operator==(const DailyCycle&) const = default;
};

// The part of a player's meta state that travels between devices and games
// (gems travel as a balance on the service and as a delta from the device).
struct SharedProgress {
    std::vector<std::string> inv;  // owned looks, in the order obtained
    std::map<std::string, SeasonProgress> seasons;
    DailyCycle daily;

    bool operator==(const SharedProgress&) const = default;
};

struct SyncRequest {
    std::string game;
    long long delta = 0;  // gems to add to the account's balance
    long long seq = 1;    // this device's synchronisation number for this game
    SharedProgress progress;
    bool join = false;  // the device joins an existing key
    std::string player;
    std::string device;

    bool operator==(const SyncRequest&) const = default;
};

struct SyncReply {
    long long gems = 0;
    SharedProgress progress;

    bool operator==(const SyncReply&) const = default;
};

}  // namespace tessmoor::service
