/*
 * Serves the page's own URI scheme inside the web view. registerWith hooks the static answer into
 * the web context with the object as its user data; that forwards to the member, which turns the
 * request's address into a path, has the response made from the asset table and converts it to
 * WebKit's form.
 */
#include "desktop/gtk/page_scheme.hpp"

#include <libsoup/soup.h>

#include <string>
#include <utility>

#include "serving/page_origin.hpp"
#include "serving/page_serving.hpp"

namespace tessmoor::shell {
namespace {

WebKitURISchemeResponse* schemeResponse(Response response) {
    // Read before the move below, which leaves the size of the old string unspecified.
    const gsize length = response.body.size();
    // The body moves to the heap and belongs to the GBytes, so the text is not copied again and
    // lives until the last reader lets go.
    auto* body = new std::string(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), length, [](gpointer text) { delete static_cast<std::string*>(text); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);

    WebKitURISchemeResponse* answer = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
    g_object_unref(stream);
    webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
    webkit_uri_scheme_response_set_content_type(answer, response.mediaType.c_str());
    // WebKit takes the media type from these headers once they are set.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_set_content_type(headers, response.mediaType.c_str(), nullptr);
    for (const auto& [name, value] : response.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    // The answer takes over the headers, so they are not released here.
    webkit_uri_scheme_response_set_http_headers(answer, headers);
    return answer;
}

}  // namespace

PageScheme::PageScheme(AssetTable table, std::string contentPolicy)
    : table_(table), contentPolicy_(std::move(contentPolicy)) {}

void PageScheme::registerWith(WebKitWebContext* context) {
    const std::string scheme(PAGE_SCHEME);
    // WebKit keeps the bare pointer to this object, so it must not be moved or destroyed while the
    // context can still send requests.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), &PageScheme::answer, this, nullptr);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(webkit_web_context_get_security_manager(context),
                                                                scheme.c_str());
}

void PageScheme::answer(WebKitURISchemeRequest* request, gpointer self) {
    static_cast<const PageScheme*>(self)->answer(request);
}

void PageScheme::answer(WebKitURISchemeRequest* request) const {
    const std::optional<std::string_view> path = pageRequestPath(webkit_uri_scheme_request_get_uri(request));
    // An address from which no path can be taken still gets an answer; otherwise the request would
    // stay pending.
    Response response = path ? serve(table_, *path, contentPolicy_) : plainTextResponse(404, "Not Found\n");
    WebKitURISchemeResponse* answer = schemeResponse(std::move(response));
    webkit_uri_scheme_request_finish_with_response(request, answer);
    g_object_unref(answer);
}

}  // namespace tessmoor::shell
