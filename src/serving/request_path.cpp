/*
 * Resolves a request path to an entry of the asset table. The path is first turned into a name,
 * then checked, then tried against the table, with the skeleton as the last resort for page
 * routes. The checks run on the decoded name, so "%2e%2e" is refused just like "..".
 */
#include "serving/request_path.hpp"

#include <algorithm>
#include <array>

#include "serving/percent_decoding.hpp"

namespace tessmoor::shell {
namespace {

constexpr std::string_view SKELETON = "index.html";
constexpr std::string_view ASSETS_FOLDER = "assets";
constexpr std::size_t MAX_NAME_LENGTH = 1024;

std::string_view withoutQueryOrFragment(std::string_view path) { return path.substr(0, path.find_first_of("?#")); }

std::string_view withoutOneTrailingSlash(std::string_view path) {
    if (path.ends_with('/')) path.remove_suffix(1);
    return path;
}

// Compares whole segments, so "a..b" passes while "a/.." does not.
bool hasParentSegment(std::string_view name) {
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool canNameFile(std::string_view name) {
    return name.size() <= MAX_NAME_LENGTH && name.find('\0') == std::string_view::npos && !hasParentSegment(name);
}

std::string_view nameOf(const Asset& asset) {
    std::string_view name = asset.path;
    if (name.starts_with('/')) name.remove_prefix(1);
    return name;
}

const Asset* entryNamed(AssetTable table, std::string_view name) {
    const auto found = std::ranges::find(table, name, nameOf);
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

bool isPageRoute(std::string_view name) {
    // Testing equality first means that a name with this prefix is longer than it, which keeps the
    // index in range.
    const bool inAssets =
        name == ASSETS_FOLDER || (name.starts_with(ASSETS_FOLDER) && name[ASSETS_FOLDER.size()] == '/');
    const std::string_view lastSegment = name.substr(name.rfind('/') + 1);
    return !inAssets && lastSegment.find('.') == std::string_view::npos;
}

std::string requestedName(std::string_view requestPath) {
    // Cutting comes before decoding, so an escaped "?" stays part of the name. "/levels/?x=1"
    // becomes "/levels/", then "/levels", and finally "levels".
    std::string name = decodePercentEscapes(withoutOneTrailingSlash(withoutQueryOrFragment(requestPath)));
    // The path "/" also ends here, its only slash having been removed as the trailing one.
    if (name.empty()) return std::string(SKELETON);
    if (name.starts_with('/')) name.erase(0, 1);
    return name;
}

const Asset* findAsset(AssetTable table, std::string_view requestPath) {
    const std::string name = requestedName(requestPath);
    if (!canNameFile(name)) return nullptr;
    // The exact name wins; "daily" is followed by "daily.html" and "daily/index.html".
    for (const std::string& candidate : std::array{name, name + ".html", name + "/index.html"}) {
        if (const Asset* asset = entryNamed(table, candidate)) return asset;
    }
    return isPageRoute(name) ? entryNamed(table, SKELETON) : nullptr;
}

}  // namespace tessmoor::shell
