#pragma once

#include <cstddef>
#include <string_view>

namespace tessmoor::serve {

// How far a request head has arrived.
enum class HeadProgress {
    Partial,   // its blank line has not come yet
    Whole,     // it ends within the cap; bytes after it belong to the body or the next request
    TooLarge,  // the cap is reached without a blank line
};

// Watches bytes arrive for the blank line that ends a request head. The
// head ends as httplib reads it: at the first line that is just CRLF after
// the request line, so the parser never needs a byte beyond it. Each scan
// resumes where the last one stopped, so a head that comes one byte at a
// time costs no more than one that comes at once.
class HeadScanner {
public:
    explicit HeadScanner(std::size_t cap) : cap_(cap) {}

    // `bytes` are all of this head's bytes so far: those of the last scan
    // and what came since.
    HeadProgress scan(std::string_view bytes);

    // Starts over for the next head.
    void restart() { searched_ = 0; }

private:
    std::size_t cap_;
    std::size_t searched_ = 0;
};

}  // namespace tessmoor::serve
