#include "web/web_updater_client.hpp"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <utility>

#include "web/pending_calls.hpp"

namespace tessmoor::platform::web {

namespace {

// Calls waiting for the updater.
PendingCalls<UpdateCheckAnswer>& waiting() {
    static PendingCalls<UpdateCheckAnswer> calls;
    return calls;
}

std::optional<std::string> textOrNone(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

}  // namespace tessmoor::platform::web

extern "C" {

// A null text stands for none.
EMSCRIPTEN_KEEPALIVE void tessmoor_updater_answered(int id, const char* failure, const char* version) {
    tessmoor::platform::web::waiting().answer(
        id, {tessmoor::platform::web::textOrNone(failure), tessmoor::platform::web::textOrNone(version)});
}

}  // extern "C"

// clang-format off
// The module is imported by its path beside this script; the page's build
// gives both their content-hashed names. A check keeps the offered update
// for the install that follows it.
EM_JS(void, tessmoor_updater_call, (int id, int install), {
    const text = (value) => (value === null || value === undefined ? 0 : allocateUTF8(String(value)));
    const reply = (failure, version) => {
        const failureText = text(failure);
        const versionText = text(version);
        try {
            _tessmoor_updater_answered(id, failureText, versionText);
        } finally {
            if (failureText) _free(failureText);
            if (versionText) _free(versionText);
        }
    };
    const failed = (failure) => reply(failure instanceof Error ? failure.message : String(failure), null);
    const call = install
        ? () => Module['tessmoorOfferedUpdate'].downloadAndInstall().then(() => reply(null, null))
        : () => import('./updater.js').then((updater) => updater.check()).then((update) => {
              Module['tessmoorOfferedUpdate'] = update;
              reply(null, update ? update.version : null);
          });
    try {
        call().catch(failed);
    } catch (failure) {
        failed(failure);
    }
});
// clang-format on

namespace tessmoor::platform::web {

void WebUpdaterClient::check(std::function<void(UpdateCheckAnswer)> done) {
    tessmoor_updater_call(waiting().wait(std::move(done)), 0);
}

void WebUpdaterClient::downloadAndInstall(std::function<void(std::optional<std::string> failure)> done) {
    tessmoor_updater_call(
        waiting().wait([done = std::move(done)](const UpdateCheckAnswer& answer) { done(answer.failure); }), 1);
}

}  // namespace tessmoor::platform::web
