#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "server/send_pace.hpp"

using tessmoor::serve::SendPace;
using namespace std::chrono_literals;

namespace {

const SendPace::TimePoint START{};

// Bytes a client took, this long after the answer began.
struct Taken {
    std::chrono::milliseconds at;
    std::size_t count;
};

// A pace of 100 bytes in every 30 s: when the client is dropped unless it
// takes more, after it took these.
std::chrono::milliseconds deadlineAfter(const std::vector<Taken>& taken) {
    SendPace pace(START, 30s, 100);
    for (const Taken& piece : taken) pace.took(piece.count, START + piece.at);
    return std::chrono::duration_cast<std::chrono::milliseconds>(pace.deadline() - START);
}

}  // namespace

TEST(SendPace, AWindowEndsOnceItsBytesAreTakenAndTheNextStarts) {
    const struct {
        const char* label;
        std::vector<Taken> taken;
        std::chrono::milliseconds deadline;
    } cases[] = {
        {"nothing taken yet", {}, 30s},
        {"fewer bytes than the pace asks", {{1s, 60}, {20s, 39}}, 30s},
        {"the window's bytes, just in time", {{1s, 60}, {29s, 40}}, 59s},
        {"more than the window's bytes at once", {{2s, 1000}}, 32s},
        {"a window's bytes, then one byte every 10 s", {{2s, 100}, {12s, 1}, {22s, 1}, {31s, 1}}, 32s},
        {"a steady reader, long past any fixed time", {{25s, 100}, {50s, 100}, {75s, 100}, {100s, 100}}, 130s},
    };
    for (const auto& c : cases) EXPECT_EQ(deadlineAfter(c.taken), c.deadline) << c.label;
}
