/*
 * Checks a caller's request headers and puts together the list to send. The two steps are
 * independent: requestHeaders copies names and values as they are, so headersProblem has to be
 * asked beforehand if bad ones are to be kept out.
 */
#include "update/request_headers.hpp"

#include <algorithm>

#include "common/ascii_case.hpp"

namespace tessmoor::update {
namespace {

bool isTokenCharacter(char c) {
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return alphanumeric || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isTokenCharacter); }

// The explicit length 3 keeps the NUL in the set; a view built from the literal alone would end
// before it.
bool breaksTheLine(std::string_view value) { return value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos; }

}  // namespace

std::optional<std::string> headersProblem(const HeaderList& headers) {
    for (const auto& [name, value] : headers) {
        if (!isToken(name)) return "the request header name \"" + name + "\" is not a valid header name";
        // The name has passed as a token by now, so the message can quote it; the value is not
        // quoted.
        if (breaksTheLine(value)) return "the value of the request header " + name + " holds a line break or NUL";
    }
    return std::nullopt;
}

HeaderList requestHeaders(std::string_view defaultAccept, const HeaderList& headers) {
    // Header names ignore case, so a caller's "accept" also suppresses the default.
    const bool ownAccept = std::any_of(headers.begin(), headers.end(), [](const auto& header) {
        return shell::equalIgnoringAsciiCase(header.first, "Accept");
    });
    HeaderList sent;
    if (!ownAccept) sent.emplace_back("Accept", defaultAccept);
    sent.insert(sent.end(), headers.begin(), headers.end());
    return sent;
}

}  // namespace tessmoor::update
