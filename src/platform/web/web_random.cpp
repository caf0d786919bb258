#include "web/web_random.hpp"

#include <emscripten/emscripten.h>

// One call straight to the script: the falling effects draw several numbers
// for every particle they place.
EM_JS(double, tessmoor_math_random, (), { return Math.random(); });

namespace tessmoor::platform::web {

double browserRandom() { return tessmoor_math_random(); }

}  // namespace tessmoor::platform::web
