/*
 * Carries out one blocking HTTPS GET through libsoup and turns every outcome it foresees into an
 * HttpsResult. The request headers and the extra authority are checked first; then one message is
 * sent per address until an answer is not a redirect, and that answer's body is streamed through a
 * ResponseCollector. Two limits run alongside: a Deadline thread that cancels the GCancellable
 * shared by all calls of the exchange, and a PaceWatch that judges the body's rate. The
 * certificate callback leaves its verdict in a CertificateCheck, which is read once a send has
 * failed.
 */
#include "update/https_client.hpp"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "update/content_length.hpp"
#include "update/response_collector.hpp"

// Through libsoup, which the web view has loaded already: the program pays
// for no HTTP library of its own, and GIO's TLS library is loaded only at
// the first request.
namespace tessmoor::update {
namespace {

// Counts redirects followed, not requests: up to six requests are sent, and the sixth redirect
// answer is a failure.
constexpr int maxRedirects = 5;
constexpr std::size_t readSize = 16 * 1024;
constexpr guint16 httpsPort = 443;

// A unique_ptr calls its deleter only for a non-null pointer, so these owners may hold null, as
// after a call that set no error.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, ObjectUnref>;
struct UriUnref {
    void operator()(GUri* uri) const { g_uri_unref(uri); }
};
using Uri = std::unique_ptr<GUri, UriUnref>;
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorFree>;

HttpsResult failed(std::string text) { return {std::nullopt, std::move(text)}; }

// Cancels the exchange once its time is up, from a thread of its own: the
// exchange itself blocks inside libsoup.
class Deadline {
public:
    Deadline(std::optional<std::chrono::milliseconds> timeout, GCancellable* cancellable) {
        // Without a timeout no thread is started and passed() stays false.
        if (timeout)
            watcher_ = std::jthread(
                [this, timeout, cancellable](std::stop_token stop) { watch(stop, *timeout, cancellable); });
    }
    bool passed() const { return passed_; }

private:
    void watch(std::stop_token stop, std::chrono::milliseconds timeout, GCancellable* cancellable) {
        std::unique_lock lock(mutex_);
        // The predicate is constantly false, so a spurious wake-up does not end the wait: only the
        // timeout or a stop request does. The jthread's destructor requests that stop, so an
        // exchange that ends early does not sit out the rest of its time.
        ended_.wait_for(lock, stop, timeout, [] { return false; });
        if (stop.stop_requested()) return;
        // Set before the cancellation, so that whoever sees the cancelled call's error already
        // finds passed() true and reports a timeout instead of a plain failure.
        passed_ = true;
        g_cancellable_cancel(cancellable);
    }

    std::mutex mutex_;
    std::condition_variable_any ended_;
    std::atomic<bool> passed_ = false;
    std::jthread watcher_;  // last, so that it ends before the rest goes
};

// Fails a transfer that moves fewer than the pace's bytes a second over a
// whole window. One that stops altogether is ended by the session's I/O
// timeout, which is the same window.
class PaceWatch {
public:
    explicit PaceWatch(const TransferPace& slowest)
        : slowest_(slowest), windowStart_(std::chrono::steady_clock::now()) {}

    // False once the window that just ended carried too little.
    bool moved(std::size_t bytes) {
        // Windows end only when bytes arrive, so one can last longer than the pace's window while
        // the wanted amount stays the same. At 1000 bytes a second over 10 s, a window closed by a
        // read at 12 s still needs 10000 bytes.
        inWindow_ += bytes;
        const auto now = std::chrono::steady_clock::now();
        if (now - windowStart_ < slowest_.window) return true;
        // A negative rate counts as 0, which lets every window pass; without the max, the cast
        // would turn it into a huge amount.
        const auto wanted = static_cast<std::uint64_t>(std::max(slowest_.bytesPerSecond, 0L)) *
                            static_cast<std::uint64_t>(slowest_.window.count());
        const bool enough = inWindow_ >= wanted;
        windowStart_ = now;
        inWindow_ = 0;
        return enough;
    }

private:
    TransferPace slowest_;
    std::chrono::steady_clock::time_point windowStart_;
    std::uint64_t inWindow_ = 0;
};

std::string tooSlowText(const TransferPace& slowest) {
    return "the transfer was too slow: fewer than " + std::to_string(slowest.bytesPerSecond) + " bytes a second for " +
           std::to_string(slowest.window.count()) + " s";
}

// The address must have a host, since a std::string cannot be made from null; httpsAddress turns
// away those without one. The cast is there because GLib's getter takes a non-const pointer.
std::string hostOf(const GUri* uri) { return g_uri_get_host(const_cast<GUri*>(uri)); }

std::string transportFailure(const GError& error, const GUri* uri, const HttpsRequest& request,
                             const Deadline& deadline) {
    // Asked first, because a cancelled call comes back as an ordinary error. The timeout is
    // certain to hold a value here: passed() can only be true when one was given.
    if (deadline.passed()) return "the request timed out after " + std::to_string(request.timeout->count()) + " ms";
    // This is the session's own I/O timeout, set to the pace's window in newSession, so a stalled
    // transfer gets the same text as a slow one.
    if (g_error_matches(&error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return tooSlowText(request.slowest);
    return "the request to " + hostOf(uri) + " failed: " + error.message;
}

// An address to fetch: HTTPS only, for the first address and every
// redirect; otherwise why not.
struct Address {
    // Null when the address is refused, and then `problem` holds the reason.
    Uri uri;
    std::string problem;
};

Address httpsAddress(const char* text, GUri* base) {
    GError* error = nullptr;
    GUri* parsed = base ? g_uri_parse_relative(base, text, static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), &error)
                        : g_uri_parse(text, static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), &error);
    // The temporary Error lives until the end of the full expression, so the message is copied
    // before it is freed.
    if (!parsed) return {nullptr, std::string("not a valid address: ") + Error(error)->message};
    Uri uri(parsed);
    const std::unique_ptr<gchar, decltype(&g_free)> lowered(g_ascii_strdown(g_uri_get_scheme(parsed), -1), g_free);
    const std::string scheme = lowered.get();
    if (scheme != "https")
        return {nullptr, "protocol \"" + scheme + "\" not supported: only HTTPS addresses are fetched"};
    if (g_uri_get_host(parsed) == nullptr || *g_uri_get_host(parsed) == '\0')
        return {nullptr, "the address has no host"};
    return {std::move(uri), {}};
}

// What the certificate check found wrong, for the failure text; the extra
// authority, when there is one.
struct CertificateCheck {
    // Borrowed: fetch keeps the owner alive for as long as the check is in use.
    GTlsDatabase* extraAuthority = nullptr;
    // Zero until the callback has run, and zero again when the extra authority accepts, so any
    // other value after a failed send means the certificate was the cause.
    GTlsCertificateFlags refused = static_cast<GTlsCertificateFlags>(0);
};

// Called when the system's authorities do not vouch for the server: takes
// a certificate that the extra authority signed for this very host, and
// nothing else wrong with it.
GTlsCertificateFlags extraAuthorityFinds(GTlsDatabase* database, SoupMessage* message, GTlsCertificate* certificate) {
    // The address of this very message, so after a redirect the certificate is matched against the
    // new host.
    GUri* uri = soup_message_get_uri(message);
    const gint port = g_uri_get_port(uri);
    const Owned<GSocketConnectable> identity(
        g_network_address_new(g_uri_get_host(uri), port > 0 ? static_cast<guint16>(port) : httpsPort));
    GError* error = nullptr;
    const GTlsCertificateFlags found =
        g_tls_database_verify_chain(database, certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity.get(),
                                    nullptr, G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
    // When the check itself could not be carried out, the certificate counts as refused.
    if (error == nullptr) return found;
    g_error_free(error);
    return G_TLS_CERTIFICATE_GENERIC_ERROR;
}

gboolean checkCertificate(SoupMessage* message, GTlsCertificate* certificate, GTlsCertificateFlags errors,
                          gpointer data) {
    auto* check = static_cast<CertificateCheck*>(data);
    check->refused = errors;
    // Compared as a whole, not bit by bit: an unknown authority must be the only complaint.
    // UNKNOWN_CA together with EXPIRED is refused here without asking the extra authority.
    if (errors != G_TLS_CERTIFICATE_UNKNOWN_CA || check->extraAuthority == nullptr) return FALSE;
    // Replaces the first verdict, so that the failure text tells what the extra authority's check
    // found.
    check->refused = extraAuthorityFinds(check->extraAuthority, message, certificate);
    return check->refused == 0;
}

// Several flags may be set and the first match names the problem: UNKNOWN_CA with EXPIRED is
// reported as an untrusted authority.
std::string certificateProblem(GTlsCertificateFlags refused) {
    if ((refused & G_TLS_CERTIFICATE_BAD_IDENTITY) != 0) return "its certificate is for another host name";
    if ((refused & G_TLS_CERTIFICATE_UNKNOWN_CA) != 0) return "its certificate's authority is not trusted";
    if ((refused & (G_TLS_CERTIFICATE_EXPIRED | G_TLS_CERTIFICATE_NOT_ACTIVATED)) != 0)
        return "its certificate is out of date";
    return "its certificate is not acceptable";
}

std::string refusedServer(const GUri* uri, GTlsCertificateFlags refused) {
    return "the request to " + hostOf(uri) + " failed: " + certificateProblem(refused);
}

// One connection for this request alone, timed out when it stops moving
// for the pace's window; no cookie jar, and bodies as the server sends them.
Owned<SoupSession> newSession(const TransferPace& slowest) {
    // At least 1, because libsoup takes 0 as no timeout at all. The value must be a guint, as it
    // passes through a variable argument list that does no conversion.
    const auto seconds = static_cast<guint>(std::clamp<long long>(slowest.window.count(), 1, UINT_MAX));
    Owned<SoupSession> session(soup_session_new_with_options("timeout", seconds, nullptr));
    // With the decoder in place libsoup would ask for compressed bodies and unpack them, and the
    // bytes counted here would no longer be those that Content-Length announces.
    soup_session_remove_feature_by_type(session.get(), SOUP_TYPE_CONTENT_DECODER);
    return session;
}

// Redirects are followed here, so that each one is checked.
Owned<SoupMessage> newMessage(GUri* uri, const HttpsRequest& request, CertificateCheck& check) {
    Owned<SoupMessage> message(soup_message_new_from_uri(SOUP_METHOD_GET, uri));
    soup_message_set_flags(message.get(), SOUP_MESSAGE_NO_REDIRECT);
    SoupMessageHeaders* headers = soup_message_get_request_headers(message.get());
    for (const auto& [name, value] : requestHeaders(request.defaultAccept, request.headers)) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    // The message keeps a bare pointer to `check`, which therefore has to outlive it.
    g_signal_connect(message.get(), "accept-certificate", G_CALLBACK(checkCertificate), &check);
    return message;
}

// Where a redirect points, when the answer is one.
const char* redirectTarget(SoupMessage* message) {
    // Other statuses, 304 for example, are ordinary answers, and so is one of these five without a
    // Location header. The text returned belongs to the message and is gone with it.
    switch (soup_message_get_status(message)) {
        case SOUP_STATUS_MOVED_PERMANENTLY:
        case SOUP_STATUS_FOUND:
        case SOUP_STATUS_SEE_OTHER:
        case SOUP_STATUS_TEMPORARY_REDIRECT:
        case SOUP_STATUS_PERMANENT_REDIRECT:
            return soup_message_headers_get_one(soup_message_get_response_headers(message), "Location");
        default: return nullptr;
    }
}

ResponseHead responseHead(SoupMessage* message) {
    const char* reason = soup_message_get_reason_phrase(message);
    const char* length = soup_message_headers_get_one(soup_message_get_response_headers(message), "Content-Length");
    return {static_cast<long>(soup_message_get_status(message)), reason ? reason : "",
            length ? parseContentLength(length) : std::nullopt};
}

// The exchange's shared pieces: the session, the cancellation its deadline
// triggers, and the request.
struct Exchange {
    const HttpsRequest& request;
    // The order of the members matters: the deadline is destroyed first and joins its thread, so
    // the cancellable is still there if the thread is just cancelling it.
    Owned<SoupSession> session;
    Owned<GCancellable> cancellable;
    Deadline deadline;
};

HttpsResult readAnswer(Exchange& exchange, SoupMessage* message, GInputStream* body, const GUri* uri,
                       const ChunkHandler& onChunk) {
    ResponseCollector collector(exchange.request.maxBodyBytes, onChunk);
    if (!collector.takeHead(responseHead(message))) return failed(*collector.failure());
    // The pace is measured from here on, so connecting and redirects do not count against it.
    PaceWatch pace(exchange.request.slowest);
    std::string buffer(readSize, '\0');
    for (;;) {
        GError* error = nullptr;
        // Blocks until some bytes are there: a positive count may be less than the buffer, 0 is
        // the end of the body, and a negative count comes with an error set.
        const gssize count =
            g_input_stream_read(body, buffer.data(), buffer.size(), exchange.cancellable.get(), &error);
        if (count < 0) return failed(transportFailure(*Error(error), uri, exchange.request, exchange.deadline));
        if (count == 0) return {collector.finish(), {}};
        if (!collector.takeBody({buffer.data(), static_cast<std::size_t>(count)})) return failed(*collector.failure());
        if (!pace.moved(static_cast<std::size_t>(count))) return failed(tooSlowText(exchange.request.slowest));
    }
}

// Tells three cases apart: nothing at all is a failure, explained in `problem`; a null database
// means that no extra authority is set; otherwise the loaded one.
std::optional<Owned<GTlsDatabase>> extraAuthority(const HttpsClientSettings& settings, std::string& problem) {
    if (!settings.extraAuthorityFile) return Owned<GTlsDatabase>();
    GError* error = nullptr;
    GTlsDatabase* database = g_tls_file_database_new(settings.extraAuthorityFile->c_str(), &error);
    if (database != nullptr) return Owned<GTlsDatabase>(database);
    problem = std::string("the extra certificate authority could not be read: ") + Error(error)->message;
    return std::nullopt;
}

HttpsResult fetch(const HttpsClientSettings& settings, const HttpsRequest& request, const ChunkHandler& onChunk) {
    if (auto problem = headersProblem(request.headers)) return failed(*problem);
    std::string problem;
    const auto authority = extraAuthority(settings, problem);
    if (!authority) return failed(problem);
    Owned<GCancellable> cancellable(g_cancellable_new());
    // Taken before the move below: the initializers run in order, so `cancellable` is already
    // empty when the deadline's turn comes.
    GCancellable* cancels = cancellable.get();
    // The deadline starts here and covers the whole exchange, with its redirects and the body,
    // rather than each request. It is built in place, since its thread holds its address.
    Exchange exchange{request, newSession(request.slowest), std::move(cancellable), {request.timeout, cancels}};

    CertificateCheck check{authority->get()};
    Address address = httpsAddress(request.url.c_str(), nullptr);
    for (int redirects = 0;; ++redirects) {
        // Checked at the top of the loop, so the first address and each redirect target pass the
        // same test.
        if (!address.uri) return failed(address.problem);
        const Owned<SoupMessage> message = newMessage(address.uri.get(), request, check);
        GError* error = nullptr;
        const Owned<GInputStream> body(
            soup_session_send(exchange.session.get(), message.get(), exchange.cancellable.get(), &error));
        const Error failure(error);
        // Comes before the general failure, because libsoup's own error would not say what was
        // wrong with the certificate.
        if (!body && check.refused != 0) return failed(refusedServer(address.uri.get(), check.refused));
        if (!body) return failed(transportFailure(*failure, address.uri.get(), request, exchange.deadline));
        const char* target = redirectTarget(message.get());
        if (target == nullptr) return readAnswer(exchange, message.get(), body.get(), address.uri.get(), onChunk);
        if (redirects == maxRedirects) return failed("more than " + std::to_string(maxRedirects) + " redirects");
        // `target` lives in the message, which lasts until the end of this round, and the old
        // address is released only by the assignment, after it has served as the base.
        address = httpsAddress(target, address.uri.get());
    }
}

}  // namespace

HttpsResult HttpsClient::get(const HttpsRequest& request, const ChunkHandler& onChunk) const {
    // Turns exceptions into a failed result too, such as the std::system_error thrown when the
    // deadline's thread cannot be started.
    try {
        return fetch(settings_, request, onChunk);
    } catch (const std::exception& error) {
        return failed(std::string("the request failed: ") + error.what());
    }
}

}  // namespace tessmoor::update
