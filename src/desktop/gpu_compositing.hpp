#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tessmoor::shell {

// Whether the web view composites the page on the GPU.
enum class Compositing {
    Never,     // every frame drawn by the processor
    OnDemand,  // on the GPU when the page asks for it
};

// Names the environment variable that forces a choice: "on" or "off", in any case.
inline constexpr const char* GPU_COMPOSITING_VARIABLE = "TESSMOOR_GPU_COMPOSITING";

// Whether an OpenGL renderer's name (GL_RENDERER) is a software renderer,
// such as Mesa's llvmpipe, softpipe or swrast, in any case.
bool isSoftwareRenderer(std::string_view rendererName);

// Compositing on demand on a hardware renderer; never on a software one,
// which draws the composited frames slowly on the processor (and under
// which the web process has crashed), nor when no renderer can be read
// (an empty name). A forced word "on" or "off" (in any case) decides without reading the
// renderer; any other word leaves the choice to it.
Compositing chooseCompositing(std::string_view forcedWord, const std::function<std::string()>& readRendererName);

}  // namespace tessmoor::shell
