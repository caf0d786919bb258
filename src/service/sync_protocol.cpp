/*
 * Turns the JSON body of a synchronisation into a SyncRequest, and writes requests and replies
 * back as JSON. Reading checks the size, parses, then reads each field into its own optional, and
 * builds the request only when all of them hold a value, so a caller gets a complete record or
 * none. Both writers add the shared progress through the same helper.
 */
#include "service/sync_protocol.hpp"

#include "common/key_forms.hpp"
#include "service/protocol_forms.hpp"
#include "service/protocol_json.hpp"

namespace tessmoor::service {

namespace {

using protocol_json::Json;
using protocol_json::textOf;
using stored_json::field;

// The text of a field when it has the form `valid` accepts.
template <typename Valid>
std::optional<std::string> textField(const Json& record, const char* name, Valid valid) {
    const std::string* text = textOf(field(record, name));
    if (text == nullptr || !valid(*text)) return std::nullopt;
    return *text;
}

// Has three outcomes: an absent field gives false, a boolean gives its value, and another type
// such as 1 gives nullopt, which refuses the whole request.
std::optional<bool> joinField(const Json& record) {
    const Json* join = field(record, "join");
    if (join == nullptr) return false;
    if (!join->is_boolean()) return std::nullopt;
    return join->get<bool>();
}

bool isGame(std::string_view text) { return isWord(text, MAX_WORD_SIZE); }

}  // namespace

std::optional<SyncRequest> readSyncRequest(std::string_view body) {
    // Tested before parsing, so an oversized body costs no parse; exactly 65,536 bytes still pass.
    if (body.size() > MAX_BODY_SIZE) return std::nullopt;
    const Json record = stored_json::parse(body);
    if (!record.is_object()) return std::nullopt;
    std::optional<std::string> game = textField(record, "game", isGame);
    // The lower bound is negative because a delta may take gems as well as add them.
    const std::optional<long long> delta = protocol_json::integerIn(field(record, "delta"), -MAX_DELTA, MAX_DELTA);
    const std::optional<long long> seq = protocol_json::integerIn(field(record, "seq"), 1, MAX_COUNT);
    std::optional<SharedProgress> progress = protocol_json::readProgress(record);
    const std::optional<bool> join = joinField(record);
    std::optional<std::string> player = textField(record, "player", key_forms::isPlayerKey);
    std::optional<std::string> device = textField(record, "device", key_forms::isDeviceId);
    // These test presence, not value: a delta of 0 and a join of false both pass.
    if (!game || !delta || !seq || !progress || !join || !player || !device) return std::nullopt;
    return SyncRequest{std::move(*game),  *delta, *seq, std::move(*progress), *join, std::move(*player),
                       std::move(*device)};
}

std::string syncRequestText(const SyncRequest& request) {
    Json body = {{"game", request.game}, {"delta", request.delta}, {"seq", request.seq}};
    protocol_json::writeProgress(body, request.progress);
    body["join"] = request.join;
    body["player"] = request.player;
    body["device"] = request.device;
    return stored_json::dump(body);
}

std::string syncReplyText(const SyncReply& reply) {
    Json body = {{"gems", reply.gems}};
    protocol_json::writeProgress(body, reply.progress);
    return stored_json::dump(body);
}

}  // namespace tessmoor::service
