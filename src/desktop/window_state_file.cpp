/*
 * Keeps the window state in a small file, reading at most a bounded number of bytes and writing
 * through a second file that is then renamed.
 */
#include "desktop/window_state_file.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tessmoor::shell {
namespace {

// Well above the longest state the writer gives; a longer file is damaged.
constexpr std::streamsize LONGEST_STATE_TEXT = 64;

std::filesystem::path stateFile(const std::string& dataFolder) {
    return std::filesystem::path(dataFolder) / WINDOW_STATE_FILE_NAME;
}

}  // namespace

WindowState loadWindowState(const std::string& dataFolder, const WindowState& fallback, WindowSize minimum) {
    std::ifstream file(stateFile(dataFolder), std::ios::binary);
    std::string text(LONGEST_STATE_TEXT + 1, '\0');
    // One byte beyond the limit is asked for, so 65 bytes read means too long. A file that did not
    // open yields zero bytes, and the empty text gives the fallback.
    file.read(text.data(), LONGEST_STATE_TEXT + 1);
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > LONGEST_STATE_TEXT) return fallback;
    return readWindowState(text, fallback, minimum);
}

bool saveWindowState(const std::string& dataFolder, const WindowState& state) {
    std::error_code error;
    // An error here is not looked at, because without the folder the write below fails.
    std::filesystem::create_directories(dataFolder, error);
    const std::filesystem::path target = stateFile(dataFolder);
    std::filesystem::path written = target;
    written += ".new";
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        file << windowStateText(state);
        // Output is buffered, so a failed open or write shows only after the flush. The block then
        // closes the file before the rename.
        if (!file.flush()) return false;
    }
    std::filesystem::rename(written, target, error);
    if (!error) return true;
    std::filesystem::remove(written, error);
    return false;
}

}  // namespace tessmoor::shell
