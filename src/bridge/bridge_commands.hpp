#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tessmoor::shell {

// How a command ended: its result as JSON text, or the error text with which
// the page's promise rejects.
struct CommandOutcome {
    bool succeeded;
    std::string text;

    static CommandOutcome result(const nlohmann::json& value) { return {true, value.dump()}; }
    static CommandOutcome error(std::string message) { return {false, std::move(message)}; }
};

// Sends one message on a channel that the page passed among a command's
// arguments (bridge.js writes a channel as {"__channel": number}). Safe to
// call from the command's thread; the page gets the messages in the order
// sent.
using ChannelSender = std::function<void(long long channel, const nlohmann::json& message)>;

// The channel number of an argument that stands for a channel.
std::optional<long long> channelOf(const nlohmann::json& argument);

// One command: takes the page's argument record and a way to send on the
// channels among it, may block (it runs away from the window's thread) and
// must be safe to run on any thread.
using CommandHandler = std::function<CommandOutcome(const nlohmann::json& arguments, const ChannelSender& send)>;

// The commands the page may call through the bridge; every other name is
// refused.
class CommandTable {
public:
    void grant(std::string name, CommandHandler handler);

    // Runs `command` with the argument record given as JSON text (an empty
    // text stands for no arguments); its channel messages go to `send`.
    CommandOutcome run(
        std::string_view command, std::string_view argumentsJson,
        const ChannelSender& send = [](long long, const nlohmann::json&) {}) const;

private:
    std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace tessmoor::shell
