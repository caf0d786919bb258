#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "service/sync_records.hpp"

// The body of POST "/api/sync" and of its reply, as JSON text.
namespace tessmoor::service {

// The request a body holds; none for a body of more than MAX_BODY_SIZE
// bytes, text that is not one JSON object, a missing `game`, `delta`, `seq`,
// `player` or `device`, or any field of the wrong type, form or range.
// Absent `inv`, `seasons` and `daily` read as empty, an absent `join` as
// false; fields this version does not know are passed over. Never throws.
std::optional<SyncRequest> readSyncRequest(std::string_view body);

// The body a device sends, fields in the page's order.
std::string syncRequestText(const SyncRequest& request);

// {"gems":n,"inv":[...],"seasons":{...},"daily":{...}}
std::string syncReplyText(const SyncReply& reply);

}  // namespace tessmoor::service
