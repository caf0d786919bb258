// The parts of a request head tessmoor-serve decides on before answering:
// the Host header, the Accept-Encoding header, the Origin header of a
// method and path, and an update file's path. The input holds them one per
// line: host, accept-encoding, method, path, origin.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "property.hpp"
#include "server/serve_rules.hpp"
#include "service/update_files.hpp"

using namespace tessmoor;

namespace {

// The entry point unpacks the array into exactly this many names, in the order of the lines, so a
// new field has to be added in both places.
constexpr std::size_t FIELDS = 5;

// The input's lines; missing ones are empty.
std::array<std::string_view, FIELDS> fieldsOf(std::string_view input) {
    std::array<std::string_view, FIELDS> fields{};
    for (std::string_view& field : fields) {
        // Without a line feed, end is npos: substr then takes all that is left, and the input must
        // be emptied by hand, because npos + 1 wraps to 0 and would repeat the last line in every
        // later field. "a\nb" gives "a", "b" and three empty fields; a sixth line is ignored.
        const std::size_t end = input.find('\n');
        field = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    return fields;
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the cast to unsigned char first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

// Lowers only the host, so the name must be passed in lower case. It finds the name anywhere in
// the text, which makes it a looser test than the rules it is held against.
bool names(std::string_view host, std::string_view name) { return lowered(host).find(name) != std::string::npos; }

void checkUpdateFile(std::string_view path) {
    const std::filesystem::path folder = "/srv/updates";
    const auto file = service::updateFile(folder, path);
    if (!file) return;
    fuzzing::require(file->parent_path() == folder, "an update file lies directly in the updates folder");
    const std::string name = file->filename().string();
    // The two dot names are ruled out separately, so the property does not rest on isPlainFileName
    // refusing them.
    fuzzing::require(service::isPlainFileName(name) && name != "." && name != "..", "an update file has a plain name");
    // Joining prefix and name must give back the request path, which shows that nothing was cut
    // off or decoded on the way.
    fuzzing::require(std::string(path) == std::string(service::UPDATES_PREFIX) + name,
                     "an update file is named by the whole rest of its path");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [host, acceptEncoding, method, path, origin] =
        fieldsOf(std::string_view(reinterpret_cast<const char*>(data), size));

    if (serve::isLoopbackHostHeader(host))
        fuzzing::require(names(host, "127.0.0.1") || names(host, "localhost") || names(host, "[::1]"),
                         "a loopback Host header names the loopback address or localhost");
    if (serve::acceptsBrotli(acceptEncoding))
        fuzzing::require(names(acceptEncoding, "br"), "brotli is taken only when the client names it");

    if (const auto allowed = serve::allowedOrigin(method, path, origin)) {
        fuzzing::require(*allowed == origin, "an allowed origin is answered as it was asked");
        fuzzing::require(origin.ends_with("://tessmoor.localhost"), "only a desktop page's origin is allowed");
        fuzzing::require(serve::isCrossOriginPath(path), "only the open paths are opened");
    }

    checkUpdateFile(path);
    return 0;
}
