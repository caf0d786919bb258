/*
 * Drives the command table with a command name and JSON argument text, and reads back the success
 * flag and the text of the outcome. A granted handler gets the parsed record, while arguments of
 * another JSON kind and names that were not granted are refused with a fixed message.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge_commands.hpp"
#include "granted_commands.hpp"
#include "url_opening.hpp"

using tessmoor::shell::CommandOutcome;
using tessmoor::shell::CommandTable;
using tessmoor::shell::grantedCommands;
using tessmoor::shell::UrlOpener;

namespace {

class RefusingOpener : public UrlOpener {
public:
    // FAIL() returns from the function at once, which compiles only because open() returns void.
    void open(const std::string&) override { FAIL() << "nothing may be opened here"; }
};

TEST(CommandTable, RunsAGrantedCommandWithItsArgumentRecord) {
    CommandTable table;
    table.grant("echo", [](const nlohmann::json& arguments) { return CommandOutcome::result(arguments.at("word")); });
    const CommandOutcome outcome = table.run("echo", R"({"word":"tiles"})");
    EXPECT_TRUE(outcome.succeeded);
    // The text is serialised JSON, so the string keeps its quotes.
    EXPECT_EQ(outcome.text, R"("tiles")");
}

TEST(CommandTable, RefusesArgumentsThatAreNotARecord) {
    CommandTable table;
    // This handler succeeds whatever it gets, so a failed outcome must come from the check on the
    // arguments.
    table.grant("echo", [](const nlohmann::json&) { return CommandOutcome::result(nullptr); });
    for (std::string_view arguments : {"[1]", "\"url\"", "{", "null"}) {
        const CommandOutcome outcome = table.run("echo", arguments);
        EXPECT_FALSE(outcome.succeeded) << arguments;
        EXPECT_EQ(outcome.text, "The arguments of echo are not a record");
    }
}

// Exactly the commands the page relies on; the updates add theirs.
TEST(GrantedCommands, RefuseEveryOtherName) {
    RefusingOpener opener;
    const CommandTable granted = grantedCommands(opener);
    // The arguments are a proper record, so each refusal is due to the name alone. Names are
    // compared exactly: the last one ends in a space, and the empty one leaves two spaces in the
    // message.
    for (std::string_view command : {"openurl", "open_url", "plugin:shell|open", "eval", "", "checkUpdate "}) {
        const CommandOutcome outcome = granted.run(command, R"({"url":"https://pelmora.example/"})");
        EXPECT_FALSE(outcome.succeeded) << command;
        EXPECT_EQ(outcome.text, "Command " + std::string(command) + " is not allowed");
    }
}

}  // namespace
