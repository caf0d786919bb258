// A request path of the page origin, as the web view or a browser sends it,
// answered from the packed page.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "property.hpp"
#include "served_page.hpp"
#include "serving/page_serving.hpp"
#include "serving/request_path.hpp"

using namespace tessmoor;

namespace {

// A route of letters, digits, hyphens and folders ("levels/3"), as the
// page's own routes are.
bool isPlainRoute(std::string_view name) {
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/';
    });
    return plain && name.size() <= 256 && shell::isPageRoute(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const shell::Response response = shell::serve(fuzzing::servedPage().table(), path, fuzzing::POLICY);
    fuzzing::require(response.status == 200 || response.status == 404, "one of the page's files, or not found");
    if (isPlainRoute(shell::requestedName(path))) {
        fuzzing::require(response.status == 200, "a page with a skeleton answers every route of the page");
    }
    return 0;
}
