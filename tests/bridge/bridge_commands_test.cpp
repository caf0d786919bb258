/*
 * Exercises the command table: a handler is granted under a name, then run by that name with its
 * arguments as JSON text and, where it needs one, a function that sends messages on a channel.
 * What comes back is an outcome with a success flag and a text, and the tests compare both.
 * Refusals are covered at two points: argument texts that are not a record, and names that were
 * not granted. The last test runs the shell's own granted set instead of a hand-made table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/bridge_commands.hpp"
#include "support/deep_json.hpp"
#include "desktop/granted_commands.hpp"
#include "desktop/url_opening.hpp"

using tessmoor::shell::CommandOutcome;
using tessmoor::shell::CommandTable;
using tessmoor::shell::grantedCommands;
using tessmoor::shell::UrlOpener;

namespace {

class RefusingOpener : public UrlOpener {
public:
    // FAIL returns from the function it stands in, so it fits here because open returns nothing.
    void open(const std::string&) override { FAIL() << "nothing may be opened here"; }
};

TEST(CommandTable, RunsAGrantedCommandWithItsArgumentRecord) {
    CommandTable table;
    table.grant("echo", [](const nlohmann::json& arguments, const tessmoor::shell::ChannelSender&) {
        return CommandOutcome::result(arguments.at("word"));
    });
    const CommandOutcome outcome = table.run("echo", R"({"word":"tiles"})");
    EXPECT_TRUE(outcome.succeeded);
    // The text of a result is JSON, so a string keeps its quotes: the word tiles comes back as
    // seven characters.
    EXPECT_EQ(outcome.text, R"("tiles")");
}

TEST(CommandTable, ACommandSendsOnTheChannelsAmongItsArgumentsInOrder) {
    CommandTable table;
    table.grant("count", [](const nlohmann::json& arguments, const tessmoor::shell::ChannelSender& send) {
        const auto channel = tessmoor::shell::channelOf(arguments.at("onEvent"));
        if (!channel) return CommandOutcome::error("no channel");
        for (int i = 1; i <= 3; ++i) send(*channel, {{"n", i}});
        return CommandOutcome::result(nullptr);
    });
    std::vector<std::string> sent;
    const auto record = [&](long long channel, const nlohmann::json& message) {
        sent.push_back(std::to_string(channel) + ":" + message.dump());
    };
    EXPECT_TRUE(table.run("count", R"({"onEvent":{"__channel":7}})", record).succeeded);
    EXPECT_EQ(sent, (std::vector<std::string>{R"(7:{"n":1})", R"(7:{"n":2})", R"(7:{"n":3})"}));
    // A bare number, an id written as text and an object without the id all make channelOf give
    // nothing, so the handler ends with its error before it sends.
    for (std::string_view notAChannel : {R"({"onEvent":7})", R"({"onEvent":{"__channel":"7"}})", R"({"onEvent":{}})"})
        EXPECT_FALSE(table.run("count", notAChannel, record).succeeded) << notAChannel;
}

TEST(CommandTable, RefusesArgumentsThatAreNotARecord) {
    CommandTable table;
    // This handler succeeds whatever it is given, so a failed outcome below can come only from the
    // table refusing the arguments before the handler runs.
    table.grant("echo", [](const nlohmann::json&, const tessmoor::shell::ChannelSender&) {
        return CommandOutcome::result(nullptr);
    });
    // By its form this text is a record, but the value of its field nests too deeply, and it must
    // be refused with the same message as the others.
    const std::string deep = tessmoor::deep_json::withFirstField(
        "{}", "word", tessmoor::deep_json::nestedArrays(tessmoor::deep_json::FAR_TOO_DEEP));
    for (std::string_view arguments : {std::string_view("[1]"), std::string_view("\"url\""), std::string_view("{"),
                                       std::string_view("null"), std::string_view(deep)}) {
        const CommandOutcome outcome = table.run("echo", arguments);
        EXPECT_FALSE(outcome.succeeded) << arguments;
        EXPECT_EQ(outcome.text, "The arguments of echo are not a record");
    }
}

// Exactly the commands the page relies on; the updates add theirs.
TEST(GrantedCommands, RefuseEveryOtherName) {
    RefusingOpener opener;
    const CommandTable granted = grantedCommands(opener);
    // Names must match exactly: a different case, an underscore or a trailing space is enough for
    // a refusal. The empty name is refused too, which leaves two spaces in the message after
    // "Command".
    for (std::string_view command : {"openurl", "open_url", "plugin:shell|open", "eval", "", "checkUpdate "}) {
        // The address itself is one that may be opened, so the refusal must come from the name and
        // not from the argument.
        const CommandOutcome outcome = granted.run(command, R"({"url":"https://pelmora.example/"})");
        EXPECT_FALSE(outcome.succeeded) << command;
        EXPECT_EQ(outcome.text, "Command " + std::string(command) + " is not allowed");
    }
}

}  // namespace
