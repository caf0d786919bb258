/*
 * Decides which addresses may go to the system and offers opening them as a bridge command. The
 * command checks the argument's type, then the address, and only then calls the opener. A
 * std::runtime_error from the opener becomes an error outcome for the page.
 */
#include "desktop/url_opening.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/ascii_case.hpp"

namespace tessmoor::shell {
namespace {

constexpr std::array<std::string_view, 4> OPENABLE_SCHEMES{"http", "https", "mailto", "tel"};

// A control character could cut the address or change its meaning between
// this check and the system's handler (a NUL ends it there).
bool holdsControlCharacter(std::string_view address) {
    return std::any_of(address.begin(), address.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

}  // namespace

bool isOpenableAddress(std::string_view address) {
    if (address.size() > MAX_OPENABLE_ADDRESS_LENGTH || holdsControlCharacter(address)) return false;
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = address.substr(0, colon);
    return std::any_of(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(),
                       [&](std::string_view openable) { return equalIgnoringAsciiCase(scheme, openable); });
}

CommandHandler openUrlCommand(UrlOpener& opener) {
    // The handler holds a reference, so the opener must outlive every table the handler is in.
    return [&opener](const nlohmann::json& arguments, const ChannelSender&) {
        const auto url = arguments.find("url");
        if (url == arguments.end() || !url->is_string())
            return CommandOutcome::error("openUrl needs the address text url");
        const std::string& address = url->get_ref<const std::string&>();
        if (!isOpenableAddress(address)) return CommandOutcome::error("Not allowed to open url " + address);
        try {
            opener.open(address);
        } catch (const std::runtime_error& failure) {
            return CommandOutcome::error(failure.what());
        }
        return CommandOutcome::result(nullptr);
    };
}

}  // namespace tessmoor::shell
