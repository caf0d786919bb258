// The stored progress record ("tessmoor.save.v1"): read over the defaults,
// written back, and read again as the next session would.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "property.hpp"
#include "save_data_json.hpp"

using namespace tessmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<app::SaveData> save = app::saveFromJson({reinterpret_cast<const char*>(data), size});
    if (!save) return 0;
    const std::string written = app::saveToJson(*save);
    const std::optional<app::SaveData> reread = app::saveFromJson(written);
    fuzzing::require(reread.has_value(), "a written record reads back");
    fuzzing::require(app::saveToJson(*reread) == written, "a record read back is written unchanged");
    return 0;
}
