#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "service/account_rules.hpp"

// An account as the stores that keep text write it:
// {"v":1,"gems":n,"inv":[...],"seasons":{...},"daily":{...},
//  "seq":{device:{game:n}}}
namespace tessmoor::service {

std::string accountText(const AccountRecord& account);

// The account a text holds; none for text this version did not write (then
// the store refuses to touch the account rather than overwrite it). Never
// throws.
std::optional<AccountRecord> readAccount(std::string_view text);

}  // namespace tessmoor::service
