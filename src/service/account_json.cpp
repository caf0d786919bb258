#include "service/account_json.hpp"

#include "service/protocol_forms.hpp"
#include "service/protocol_json.hpp"

namespace tessmoor::service {

namespace {

using protocol_json::Json;
using stored_json::field;

using GameSeqs = std::map<std::string, long long>;
using DeviceSeqs = std::map<std::string, GameSeqs>;

std::optional<GameSeqs> readGameSeqs(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    GameSeqs seqs;
    for (const auto& item : value.items()) {
        const std::optional<long long> seq = protocol_json::integerIn(&item.value(), 1, MAX_COUNT);
        if (!isWord(item.key(), MAX_WORD_SIZE) || !seq) return std::nullopt;
        seqs[item.key()] = *seq;
    }
    return seqs;
}

std::optional<DeviceSeqs> readDeviceSeqs(const Json* value) {
    if (value == nullptr || !value->is_object()) return std::nullopt;
    DeviceSeqs devices;
    for (const auto& item : value->items()) {
        std::optional<GameSeqs> games = readGameSeqs(item.value());
        if (!isDeviceId(item.key()) || !games) return std::nullopt;
        devices[item.key()] = std::move(*games);
    }
    return devices;
}

}  // namespace

std::string accountText(const AccountRecord& account) {
    Json record = {{"v", 1}, {"gems", account.gems}};
    protocol_json::writeProgress(record, account.progress);
    record["seq"] = account.appliedSeq;
    return stored_json::dump(record);
}

std::optional<AccountRecord> readAccount(std::string_view text) {
    const Json record = stored_json::parse(text);
    if (protocol_json::integerIn(field(record, "v"), 1, 1) != 1) return std::nullopt;
    const std::optional<long long> gems = protocol_json::integerIn(field(record, "gems"), 0, MAX_COUNT);
    std::optional<SharedProgress> progress = protocol_json::readProgress(record);
    std::optional<DeviceSeqs> seqs = readDeviceSeqs(field(record, "seq"));
    if (!gems || !progress || !seqs) return std::nullopt;
    return AccountRecord{*gems, std::move(*progress), std::move(*seqs)};
}

}  // namespace tessmoor::service
