#pragma once

#include <map>
#include <vector>

#include "http.hpp"

namespace tessmoor::platform::fake {

// A game service answering from a table of paths. A path without an entry
// has no connection; a held request stays unanswered until answerHeld.
class FakeHttp : public Http {
public:
    std::map<std::string, HttpReply, std::less<>> replies;
    bool hold = false;
    std::vector<std::string> requested;
    std::vector<std::pair<std::string, PostBody>> posted;

    void get(std::string_view path, std::function<void(std::optional<HttpReply>)> done) override;
    // Recorded, and answered from the table like a GET.
    void post(std::string_view path, const PostBody& body, std::function<void(std::optional<HttpReply>)> done) override;
    // Answers the requests held so far from the table.
    void answerHeld();

private:
    std::vector<std::pair<std::string, std::function<void(std::optional<HttpReply>)>>> held_;
    void answer(std::string_view path, const std::function<void(std::optional<HttpReply>)>& done) const;
};

}  // namespace tessmoor::platform::fake
