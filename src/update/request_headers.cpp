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

bool breaksTheLine(std::string_view value) { return value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos; }

// libcurl sends "Name;" as a header with an empty value ("Name:" would
// remove the header instead).
std::string headerLine(std::string_view name, std::string_view value) {
    return value.empty() ? std::string(name) + ";" : std::string(name) + ": " + std::string(value);
}

}  // namespace

std::optional<std::string> headersProblem(const HeaderList& headers) {
    for (const auto& [name, value] : headers) {
        if (!isToken(name)) return "the request header name \"" + name + "\" is not a valid header name";
        if (breaksTheLine(value)) return "the value of the request header " + name + " holds a line break or NUL";
    }
    return std::nullopt;
}

std::vector<std::string> headerLines(std::string_view defaultAccept, const HeaderList& headers) {
    const bool ownAccept = std::any_of(headers.begin(), headers.end(), [](const auto& header) {
        return shell::equalIgnoringAsciiCase(header.first, "Accept");
    });
    std::vector<std::string> lines;
    if (!ownAccept) lines.push_back(headerLine("Accept", defaultAccept));
    for (const auto& [name, value] : headers) lines.push_back(headerLine(name, value));
    return lines;
}

}  // namespace tessmoor::update
