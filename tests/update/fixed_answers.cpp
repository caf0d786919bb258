/*
 * Gives a test HTTP server its fixed routes: the same sample body sent whole, chunked, slowly or
 * with a stall, along with redirects, a cookie and an echo of request headers. The body routes
 * share writeSamplePiece, which httplib calls again with a growing offset until the body is
 * complete. The Gate lets a test hold an answer back and release it from another thread.
 */
#include "update/fixed_answers.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tessmoor::testing {
namespace {

constexpr std::size_t pieceSize = 10'000;

// Sends the sample body in pieces, so that it arrives in several chunks.
bool writeSamplePiece(std::size_t offset, httplib::DataSink& sink) {
    // Built on the first call and then shared; the initialization of a local static is guarded
    // against several server threads arriving at once.
    static const std::string body = sampleBody();
    // The last piece is what remains: at offset 20,000 of a 25,000-byte body it is 5,000 bytes.
    // The offset must not pass the end, or the unsigned subtraction would wrap.
    const std::size_t length = std::min(pieceSize, body.size() - offset);
    return sink.write(body.data() + offset, length);
}

void answerWithSample(httplib::Response& response) {
    response.set_content_provider(
        sampleBodySize, "application/octet-stream",
        [](std::size_t offset, std::size_t, httplib::DataSink& sink) { return writeSamplePiece(offset, sink); });
}

void answerWithStalledSample(httplib::Response& response, Gate& gate) {
    response.set_content_provider(sampleBodySize, "application/octet-stream",
                                  [&gate](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      // The first piece leaves at once, so the client has the
                                      // headers and some data before the stall.
                                      if (offset > 0) gate.wait();
                                      return writeSamplePiece(offset, sink);
                                  });
}

void answerWithTrickledSample(httplib::Response& response) {
    response.set_content_provider(sampleBodySize, "application/octet-stream",
                                  [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                      return writeSamplePiece(offset, sink);
                                  });
}

void answerWithChunkedSample(httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
        // A chunked answer announces no length, so the provider itself has to end it with done()
        // once the body has been sent.
        if (offset == sampleBodySize) {
            sink.done();
            return true;
        }
        return writeSamplePiece(offset, sink);
    });
}

// Returns the values of the request header named in the query, one per line, so a header sent
// twice with a and b gives "a\nb\n".
void answerWithHeaderValues(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.get_param_value("name");
    std::string values;
    for (std::size_t i = 0; i < request.get_header_value_count(name); ++i) {
        values += request.get_header_value(name, i) + "\n";
    }
    response.set_content(values, "text/plain");
}

}  // namespace

std::string sampleBody() {
    std::string body(sampleBodySize, '\0');
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256
    // is (1792 + 1) % 256 = 1.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return body;
}

void Gate::open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
}

// Returns at once if the gate is already open, as the condition is tested before sleeping. After
// 30 seconds it returns anyway and the answer goes on, so a gate left shut does not block a server
// thread for good.
void Gate::wait() {
    std::unique_lock lock(mutex_);
    opened_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
}

// The handlers and the logger keep references to gate and requests, so both must outlive the
// server's work.
void addFixedAnswers(httplib::Server& server, Gate& gate, std::atomic<int>& requests) {
    server.Get("/body", [](const auto&, auto& response) { answerWithSample(response); });
    server.Get("/chunked", [](const auto&, auto& response) { answerWithChunkedSample(response); });
    server.Get("/empty", [](const auto&, auto& response) { response.status = 204; });
    server.Get("/header", answerWithHeaderValues);
    server.Get("/stalled", [&gate](const auto&, auto& response) { answerWithStalledSample(response, gate); });
    server.Get("/trickle", [](const auto&, auto& response) { answerWithTrickledSample(response); });
    // Waits inside the handler, before any of the answer is sent, whereas /stalled stops partway
    // through the body.
    server.Get("/slow", [&gate](const auto&, auto& response) {
        gate.wait();
        response.set_content("late", "text/plain");
    });
    server.Get("/redirect",
               [](const auto& request, auto& response) { response.set_redirect(request.get_param_value("to")); });
    server.Get("/loop", [](const auto&, auto& response) { response.set_redirect("/loop"); });
    // Leads on to the header echo, which shows whether the client sent the cookie back after the
    // redirect.
    server.Get("/set-cookie", [](const auto&, auto& response) {
        response.set_header("Set-Cookie", "session=secret; Path=/");
        response.set_redirect("/header?name=Cookie");
    });
    // Each hop of a redirect is a request of its own and counts as one. The counter is atomic
    // because httplib serves requests on several threads.
    server.set_logger([&requests](const auto&, const auto&) { ++requests; });
}

}  // namespace tessmoor::testing
