#include "update/https_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <initializer_list>
#include <memory>

#include "update/response_collector.hpp"

namespace tessmoor::update {
namespace {

struct EasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using HeaderSlist = std::unique_ptr<curl_slist, ListCleanup>;

constexpr long maxRedirects = 5;

HttpsResult failed(std::string text) { return {std::nullopt, std::move(text)}; }

CURLcode firstFailure(std::initializer_list<CURLcode> codes) {
    for (const CURLcode code : codes) {
        if (code != CURLE_OK) return code;
    }
    return CURLE_OK;
}

// curl_global_init must not run twice at once: the first request runs it
// for all, whichever thread it is on.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

std::optional<HeaderSlist> toSlist(const std::vector<std::string>& lines) {
    HeaderSlist list;
    for (const auto& line : lines) {
        curl_slist* longer = curl_slist_append(list.get(), line.c_str());
        if (longer == nullptr) return std::nullopt;
        (void)list.release();
        list.reset(longer);
    }
    return list;
}

// HTTPS only, for the address and for every redirect. Cookies: the cookie
// engine stays off (CURLOPT_COOKIEFILE and CURLOPT_COOKIEJAR are never set),
// so a Set-Cookie is never sent back, not even along a redirect. HTTP/1.1,
// whose status line carries the reason phrase that failure texts show.
//
// Proxies: libcurl takes https_proxy, all_proxy and no_proxy from the
// environment, and that stays: someone who sets them may have no other way
// to the game service, and a proxy only relays the TLS connection, which
// still runs end to end with the service's verified certificate (and the
// package's signature is checked after the download).
CURLcode applyTransportRules(CURL* handle) {
    return firstFailure({
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https"),
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https"),
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L),
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, maxRedirects),
        curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)),
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L),
        // Timeouts without signals, which a worker thread must not take.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L),
    });
}

// The certificate and the host name are always verified (libcurl's default,
// set here so that nothing can weaken it). The extra authority takes the
// place of the system's bundle file in CURLOPT_CAINFO: with OpenSSL, libcurl
// loads CURLOPT_CAINFO and CURLOPT_CAPATH into one store, and Debian's
// libcurl has the system's authorities in both (ca-certificates.crt and the
// hashed /etc/ssl/certs), so they keep counting. On Windows,
// CURLSSLOPT_NATIVE_CA adds the system's store in the same way (libcurl over
// OpenSSL; over Schannel a CURLOPT_CAINFO would be trusted alone).
CURLcode applyTrust(CURL* handle, const HttpsClientSettings& settings) {
    const CURLcode code = firstFailure({
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L),
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L),
        curl_easy_setopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA)),
    });
    if (code != CURLE_OK || !settings.extraAuthorityFile) return code;
    return curl_easy_setopt(handle, CURLOPT_CAINFO, settings.extraAuthorityFile->c_str());
}

// Progress, not the whole exchange's time, decides when a transfer has
// failed: a large package on a slow line takes as long as it takes.
CURLcode applyPace(CURL* handle, const TransferPace& slowest) {
    const long seconds = std::clamp<long>(static_cast<long>(slowest.window.count()), 1, LONG_MAX / 1000);
    return firstFailure({
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, seconds * 1000),
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, slowest.bytesPerSecond),
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, seconds),
    });
}

CURLcode applyRequest(CURL* handle, const HttpsRequest& request, curl_slist* headers, char* errorText) {
    const CURLcode code = firstFailure({
        curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str()),
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers),
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText),
        // Refuses early a body whose announced length is over the cap.
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes)),
        applyPace(handle, request.slowest),
    });
    if (code != CURLE_OK || !request.timeout) return code;
    // libcurl reads 0 as "no timeout": the shortest one it takes is 1 ms.
    const auto milliseconds = std::clamp<std::chrono::milliseconds::rep>(request.timeout->count(), 1, LONG_MAX);
    return curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(milliseconds));
}

HttpsResult fetch(const HttpsClientSettings& settings, const HttpsRequest& request, const ChunkHandler& onChunk) {
    if (auto problem = headersProblem(request.headers)) return failed(*problem);
    if (!curlReady()) return failed("libcurl could not be initialised");
    const EasyHandle handle(curl_easy_init());
    const auto headers = toSlist(headerLines(request.defaultAccept, request.headers));
    if (!handle || !headers) return failed("libcurl could not set up the request");

    char errorText[CURL_ERROR_SIZE] = "";
    ResponseCollector collector(request.maxBodyBytes, onChunk);
    CURLcode code =
        firstFailure({applyTransportRules(handle.get()), applyTrust(handle.get(), settings),
                      applyRequest(handle.get(), request, headers->get(), errorText), collector.attach(handle.get())});
    if (code == CURLE_OK) code = curl_easy_perform(handle.get());

    if (collector.failure()) return failed(*collector.failure());
    if (code == CURLE_FILESIZE_EXCEEDED) return failed(bodyTooLargeText(request.maxBodyBytes));
    if (code != CURLE_OK) return failed(errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
    return {collector.finish(), {}};
}

}  // namespace

HttpsResult HttpsClient::get(const HttpsRequest& request, const ChunkHandler& onChunk) const {
    try {
        return fetch(settings_, request, onChunk);
    } catch (const std::exception& error) {
        return failed(std::string("the request failed: ") + error.what());
    }
}

}  // namespace tessmoor::update
