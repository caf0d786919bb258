#pragma once

namespace tessmoor::shell {

// A window's inner size in logical pixels.
struct WindowSize {
    int width;
    int height;
    bool operator==(const WindowSize&) const = default;
};

}  // namespace tessmoor::shell
