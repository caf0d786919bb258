#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "service/account_rules.hpp"

// An account as the stores that keep text write it:
// {"v":2,"gems":n,"inv":[...],"seasons":{...},"daily":{...},
//  "seq":{device:{game:{"seq":n,"delta":d,"join":b}}}}
// Records of version 1 kept only the seq of each device and game,
// "seq":{device:{game:n}}; they are still read, and such a seq is written
// back without a "delta".
namespace tessmoor::service {

std::string accountText(const AccountRecord& account);

// The account a text holds; none for text of no version this one reads
// (then the store refuses to touch the account rather than overwrite it).
// Never throws.
std::optional<AccountRecord> readAccount(std::string_view text);

}  // namespace tessmoor::service
