/*
 * Logs each request, then answers it from the replies table, either within the call or, while hold
 * is set, when answerHeld runs. A post goes through get, so its path appears in requested as well
 * as in posted.
 */
#include "fake/fake_http.hpp"

namespace tessmoor::platform::fake {

void FakeHttp::get(std::string_view path, std::function<void(std::optional<HttpReply>)> done) {
    requested.emplace_back(path);
    if (hold)
        held_.emplace_back(std::string(path), std::move(done));
    else
        answer(path, done);
}

void FakeHttp::post(std::string_view path, const PostBody& body, std::function<void(std::optional<HttpReply>)> done) {
    posted.emplace_back(std::string(path), body);
    get(path, std::move(done));
}

void FakeHttp::answerHeld() {
    // The list is taken out first, so a request made by a callback while hold is still set joins
    // held_ for the next answerHeld instead of the list being walked.
    auto waiting = std::move(held_);
    held_.clear();
    for (const auto& [path, done] : waiting) answer(path, done);
}

void FakeHttp::answer(std::string_view path, const std::function<void(std::optional<HttpReply>)>& done) const {
    const auto found = replies.find(path);
    if (found == replies.end())
        done(std::nullopt);
    else
        done(found->second);
}

}  // namespace tessmoor::platform::fake
