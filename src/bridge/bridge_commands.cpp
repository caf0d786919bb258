/*
 * Runs the page's commands by name, refusing unknown names before their arguments are even parsed.
 * Grants belong before the first run(), since the map is unguarded and commands may run on several
 * threads.
 */
#include "bridge/bridge_commands.hpp"

#include <utility>

#include "common/stored_json.hpp"

namespace tessmoor::shell {

// Granting a name again replaces its handler.
void CommandTable::grant(std::string name, CommandHandler handler) { handlers_[std::move(name)] = std::move(handler); }

std::optional<long long> channelOf(const nlohmann::json& argument) {
    if (!argument.is_object()) return std::nullopt;
    const auto channel = argument.find("__channel");
    // A number written as 3.0 is not an integer here and gives none.
    if (channel == argument.end() || !channel->is_number_integer()) return std::nullopt;
    return channel->get<long long>();
}

CommandOutcome CommandTable::run(std::string_view command, std::string_view argumentsJson,
                                 const ChannelSender& send) const {
    const auto handler = handlers_.find(command);
    if (handler == handlers_.end()) return CommandOutcome::error("Command " + std::string(command) + " is not allowed");

    nlohmann::json arguments = stored_json::parse<nlohmann::json>(argumentsJson.empty() ? "{}" : argumentsJson);
    // Text that is malformed or nested too deeply parses to a discarded value, which is no object,
    // so it is refused here too.
    if (!arguments.is_object())
        return CommandOutcome::error("The arguments of " + std::string(command) + " are not a record");
    return handler->second(arguments, send);
}

}  // namespace tessmoor::shell
