#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace tessmoor::testing {

inline constexpr std::size_t sampleBodySize = 100'000;

// The body the servers send in pieces: sampleBodySize bytes, all different
// in order.
std::string sampleBody();

// Holds back an answer until the test opens it.
class Gate {
public:
    void open();
    void wait();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// What the test servers answer:
//   /body            200, sampleBody() with its Content-Length, in pieces
//   /chunked         200, sampleBody() in chunked encoding (no Content-Length)
//   /empty           204
//   /header?name=N   200, each value of the request header N, one a line
//   /slow            200, once `gate` opens
//   /stalled         200, sampleBody() with its Content-Length: its first
//                    piece at once, the rest once `gate` opens
//   /trickle         200, sampleBody() in pieces 300 ms apart (about 3 s)
//   /redirect?to=A   302 to A
//   /loop            302 to itself
//   /set-cookie      302 to /header?name=Cookie, setting a cookie
//   anything else    404
// `requests` counts the requests answered.
void addFixedAnswers(httplib::Server& server, Gate& gate, std::atomic<int>& requests);

}  // namespace tessmoor::testing
