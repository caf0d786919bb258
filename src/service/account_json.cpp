/*
 * Converts an account to stored text and back. Writing uses the current version alone, while
 * reading takes the version first, because it decides the shape of each entry under "seq", and
 * passes it down through devices and games to the single entry. Reading is all or nothing: one
 * malformed entry at any depth makes the whole account unreadable, so no partly read account
 * reaches the caller.
 */
#include "service/account_json.hpp"

#include "common/key_forms.hpp"
#include "service/protocol_forms.hpp"
#include "service/protocol_json.hpp"

namespace tessmoor::service {

namespace {

using protocol_json::Json;
using stored_json::field;

using GameSyncs = std::map<std::string, AppliedSync>;
using DeviceSyncs = std::map<std::string, GameSyncs>;

constexpr long long VERSION = 2;
// The first version, which kept only the seq of each device and game.
constexpr long long SEQ_ONLY_VERSION = 1;

std::optional<long long> readSeq(const Json* value) { return protocol_json::integerIn(value, 1, MAX_COUNT); }

// In version 1 the value is the bare seq: 7 becomes seq 7 with no delta and no join, and is later
// written as {"seq":7,"join":false}. The delta stays empty instead of 0 because applySync would
// otherwise add a retry's whole delta a second time.
std::optional<AppliedSync> readAppliedSync(const Json& value, long long version) {
    if (version == SEQ_ONLY_VERSION) {
        const std::optional<long long> seq = readSeq(&value);
        if (!seq) return std::nullopt;
        return AppliedSync{*seq, std::nullopt, false};
    }
    const std::optional<long long> seq = readSeq(field(value, "seq"));
    const Json* delta = field(value, "delta");
    const std::optional<long long> deltaValue = protocol_json::integerIn(delta, -MAX_DELTA, MAX_DELTA);
    const Json* join = field(value, "join");
    // A missing delta is valid, but one that is present and malformed or out of range is not;
    // "join" must be there and be a boolean.
    if (!seq || (delta != nullptr && !deltaValue) || join == nullptr || !join->is_boolean()) return std::nullopt;
    return AppliedSync{*seq, deltaValue, join->get<bool>()};
}

std::optional<GameSyncs> readGameSyncs(const Json& value, long long version) {
    if (!value.is_object()) return std::nullopt;
    GameSyncs syncs;
    for (const auto& item : value.items()) {
        std::optional<AppliedSync> applied = readAppliedSync(item.value(), version);
        if (!isWord(item.key(), MAX_WORD_SIZE) || !applied) return std::nullopt;
        syncs[item.key()] = *applied;
    }
    return syncs;
}

std::optional<DeviceSyncs> readDeviceSyncs(const Json* value, long long version) {
    if (value == nullptr || !value->is_object()) return std::nullopt;
    DeviceSyncs devices;
    for (const auto& item : value->items()) {
        std::optional<GameSyncs> games = readGameSyncs(item.value(), version);
        if (!key_forms::isDeviceId(item.key()) || !games) return std::nullopt;
        devices[item.key()] = std::move(*games);
    }
    return devices;
}

Json appliedSyncJson(const AppliedSync& applied) {
    Json entry = {{"seq", applied.seq}};
    if (applied.delta) entry["delta"] = *applied.delta;
    entry["join"] = applied.join;
    return entry;
}

}  // namespace

std::string accountText(const AccountRecord& account) {
    Json record = {{"v", VERSION}, {"gems", account.gems}};
    protocol_json::writeProgress(record, account.progress);
    // Starts as an explicit object because a default Json is null: an account with no syncs would
    // then be written with a null "seq", which readDeviceSyncs refuses.
    Json devices = Json::object();
    for (const auto& [device, games] : account.applied)
        for (const auto& [game, applied] : games) devices[device][game] = appliedSyncJson(applied);
    record["seq"] = std::move(devices);
    return stored_json::dump(record);
}

std::optional<AccountRecord> readAccount(std::string_view text) {
    const Json record = stored_json::parse(text);
    // A version outside 1 to 2 ends the reading here, before anything else in the record is
    // interpreted.
    const std::optional<long long> version = protocol_json::integerIn(field(record, "v"), SEQ_ONLY_VERSION, VERSION);
    if (!version) return std::nullopt;
    const std::optional<long long> gems = protocol_json::integerIn(field(record, "gems"), 0, MAX_COUNT);
    std::optional<SharedProgress> progress = protocol_json::readProgress(record);
    std::optional<DeviceSyncs> applied = readDeviceSyncs(field(record, "seq"), *version);
    if (!gems || !progress || !applied) return std::nullopt;
    return AccountRecord{*gems, std::move(*progress), std::move(*applied)};
}

}  // namespace tessmoor::service
