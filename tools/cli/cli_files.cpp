/*
 * Reads input files whole and puts output files in place through a temporary file beside the
 * target.
 */
#include "cli/cli_files.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cli/cli_arguments.hpp"

namespace tessmoor::cli {

std::string namedFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw UsageError("cannot read \"" + path + "\"");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void replaceFile(const std::filesystem::path& path, std::string_view bytes) {
    // Staying in the same folder keeps the rename within one directory: "out/linux.json" is first
    // written as "out/.linux.json.part".
    const std::filesystem::path part = path.parent_path() / ("." + path.filename().string() + ".part");
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a late write error shows in the check below,
        // before the rename.
        file.close();
        if (!file) throw std::runtime_error("cannot write \"" + part.string() + "\"");
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error) throw std::runtime_error("cannot put \"" + path.string() + "\" in place: " + error.message());
}

}  // namespace tessmoor::cli
