#pragma once

#include "audio.hpp"

namespace tessmoor::platform::web {

// Web Audio: the standard AudioContext, else the older webkitAudioContext.
// A browser without either, or one that refuses a new context, has none.
// Calls the browser could refuse are caught on the script side.
class WebAudio : public Audio {
public:
    std::unique_ptr<AudioContext> createContext() override;
};

}  // namespace tessmoor::platform::web
