/*
 * Turns a stop signal into an orderly end with a time limit. The constructor blocks the signals,
 * and a detached thread then collects the first one with sigwait, which needs them blocked
 * beforehand.
 */
#include "server/stop_signals.hpp"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace tessmoor::serve {
namespace {

sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

void say(std::string_view text) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void StopSignals::watch(std::function<void()> stop, std::chrono::milliseconds grace) {
    std::thread([stop = std::move(stop), grace] {
        const sigset_t set = stopSet();
        int signal = 0;
        while (sigwait(&set, &signal) != 0) {
        }
        say("tessmoor-serve: stopping: finishing the requests in flight\n");
        stop();
        // The grace starts once `stop` has returned. If main returns sooner, the process ends and
        // takes this detached thread with it.
        std::this_thread::sleep_for(grace);
        say("tessmoor-serve: stopped with requests still unanswered\n");
        // _Exit runs no destructors or exit handlers, so it cannot hang on a busy worker.
        std::_Exit(0);
    }).detach();
}

}  // namespace tessmoor::serve
