/*
 * Chooses the folder for the game's web data: under the XDG data folder if that path is absolute,
 * else under the home folder, and it throws when neither is absolute.
 */
#include "desktop/data_folder.hpp"

#include <stdexcept>

namespace tessmoor::shell {
namespace {

bool isAbsolute(std::string_view path) { return path.starts_with('/'); }

std::string withoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    return std::string(path);
}

std::string joined(std::string_view folder, std::string_view name) {
    std::string path = withoutTrailingSlashes(folder);
    // Only the root still ends in a slash here: "/" and "x" give "/x", "/a//" and "x" give "/a/x".
    if (!path.ends_with('/')) path += '/';
    return path.append(name);
}

}  // namespace

std::string webDataFolder(std::string_view xdgDataHome, std::string_view home, std::string_view identifier) {
    // An empty or relative value counts as not set.
    if (isAbsolute(xdgDataHome)) return joined(xdgDataHome, identifier);
    if (isAbsolute(home)) return joined(joined(home, ".local/share"), identifier);
    throw std::runtime_error("no home folder for the game's data (HOME is not an absolute path)");
}

}  // namespace tessmoor::shell
