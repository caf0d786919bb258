#pragma once

#include <functional>
#include <map>
#include <utility>

namespace tessmoor::platform::web {

// Calls into the browser that answer later: each waits under an id that
// travels through the page's script and comes back with the answer.
template <typename Answer>
class PendingCalls {
public:
    // Keeps `answered` and gives the id to pass along.
    int wait(std::function<void(Answer)> answered) {
        const int id = nextId_++;
        waiting_.emplace(id, std::move(answered));
        return id;
    }

    // Answers the call of `id`, once; an unknown id is ignored.
    void answer(int id, Answer value) {
        const auto found = waiting_.find(id);
        if (found == waiting_.end()) return;
        const std::function<void(Answer)> then = std::move(found->second);
        waiting_.erase(found);
        if (then) then(std::move(value));
    }

private:
    int nextId_ = 1;
    std::map<int, std::function<void(Answer)>> waiting_;
};

}  // namespace tessmoor::platform::web
