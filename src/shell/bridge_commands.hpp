#pragma once

#include <functional>
#include <map>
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

// One command: takes the page's argument record, may block (it runs away
// from the window's thread) and must be safe to run on any thread.
using CommandHandler = std::function<CommandOutcome(const nlohmann::json& arguments)>;

// The commands the page may call through the bridge; every other name is
// refused.
class CommandTable {
public:
    void grant(std::string name, CommandHandler handler);

    // Runs `command` with the argument record given as JSON text (an empty
    // text stands for no arguments).
    CommandOutcome run(std::string_view command, std::string_view argumentsJson) const;

private:
    std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace tessmoor::shell
