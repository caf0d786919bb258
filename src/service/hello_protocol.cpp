/*
 * Reads and writes the hello ping as a small JSON record, checking each field before a HelloPing
 * is built.
 */
#include "service/hello_protocol.hpp"

#include "service/protocol_forms.hpp"
#include "service/protocol_json.hpp"
#include "service/sync_records.hpp"

namespace tessmoor::service {

using protocol_json::Json;
using protocol_json::textOf;
using stored_json::field;

std::optional<HelloPing> readHelloPing(std::string_view body) {
    // Checked before parsing, so an oversized body costs no parse.
    if (body.size() > MAX_HELLO_SIZE) return std::nullopt;
    const Json record = stored_json::parse(body);
    const std::string* game = textOf(field(record, "g"));
    const std::string* platform = textOf(field(record, "p"));
    const std::optional<long long> first = protocol_json::integerIn(field(record, "n"), 0, 1);
    if (game == nullptr || !isWord(*game, MAX_WORD_SIZE)) return std::nullopt;
    // `!first` tests for a missing value, not for zero: "n": 0 passes and gives first = false.
    if (platform == nullptr || !isWord(*platform, MAX_PLATFORM_SIZE) || !first) return std::nullopt;
    return HelloPing{*game, *platform, *first == 1};
}

std::string helloPingText(const HelloPing& ping) {
    // Written as a number because the reader takes an integer.
    return stored_json::dump(Json{{"g", ping.game}, {"p", ping.platform}, {"n", ping.first ? 1 : 0}});
}

}  // namespace tessmoor::service
