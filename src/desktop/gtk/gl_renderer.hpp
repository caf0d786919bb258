#pragma once

#include <string>

namespace tessmoor::shell {

// The name of the OpenGL ES renderer that the display's EGL offers (its
// GL_RENDERER, such as "llvmpipe (LLVM 15.0.6, 256 bits)"), read from a
// context on a 1x1 off-screen surface that no one sees; empty when no such
// context can be made. Needs GTK started: it asks the display GTK opened.
std::string glRendererName();

}  // namespace tessmoor::shell
