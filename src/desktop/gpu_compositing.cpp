/*
 * Decides whether the web view may composite on the GPU. A forced word is looked up first; without
 * a match, the renderer's name is obtained through the caller's callback and searched for the
 * names of known software renderers. Nothing is kept between calls.
 */
#include "desktop/gpu_compositing.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "common/ascii_case.hpp"

namespace tessmoor::shell {
namespace {

// Mesa's software rasterisers, Chromium's, and the one Windows offers
// without a display driver.
constexpr std::array<std::string_view, 6> SOFTWARE_RENDERERS{
    "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "microsoft basic render driver"};

constexpr std::array<std::pair<std::string_view, Compositing>, 2> FORCED_WORDS{{
    {"on", Compositing::OnDemand},
    {"off", Compositing::Never},
}};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so each byte goes in as an unsigned
    // char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::optional<Compositing> forcedCompositing(std::string_view word) {
    for (const auto& [forced, compositing] : FORCED_WORDS)
        if (equalIgnoringAsciiCase(word, forced)) return compositing;
    return std::nullopt;
}

}  // namespace

bool isSoftwareRenderer(std::string_view rendererName) {
    const std::string name = lowerCase(rendererName);
    // A match anywhere in the name counts: "llvmpipe (LLVM 15.0.6, 256 bits)" contains "llvmpipe".
    // Only the name is lowered, so a table entry with a capital letter would never match.
    return std::any_of(SOFTWARE_RENDERERS.begin(), SOFTWARE_RENDERERS.end(),
                       [&name](std::string_view software) { return name.find(software) != std::string::npos; });
}

Compositing chooseCompositing(std::string_view forcedWord, const std::function<std::string()>& readRendererName) {
    if (const std::optional<Compositing> forced = forcedCompositing(forcedWord)) return *forced;
    const std::string renderer = readRendererName();
    return renderer.empty() || isSoftwareRenderer(renderer) ? Compositing::Never : Compositing::OnDemand;
}

}  // namespace tessmoor::shell
