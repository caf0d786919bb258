// A request path of the page origin, as the web view or a browser sends it,
// answered from the packed page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "serving/page_serving.hpp"
#include "property.hpp"
#include "served_page.hpp"

using namespace tessmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const shell::Response response = shell::serve(fuzzing::servedPage().table(), path, fuzzing::POLICY);
    fuzzing::require(response.status == 200, "a page with a skeleton answers every path with one of its files");
    return 0;
}
