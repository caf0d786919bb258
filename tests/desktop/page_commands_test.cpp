// The page's updater client calls the shell by command name: every name it
// calls must be among the commands the page is granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "desktop/page_commands.hpp"

namespace tessmoor::shell {
namespace {

// Opening does nothing here, because this test looks at which names are granted and not at what
// gets opened.
class NoOpener : public UrlOpener {
public:
    void open(const std::string&) override {}
};

// The command names the updater client passes to `invoke`.
std::vector<std::string> commandsOfUpdaterClient() {
    std::ifstream file(UPDATER_CLIENT_SCRIPT);
    // An unreadable file gives an empty script and so no names; the assertions on two known names
    // in the test then fail, where a loop over nothing would have passed.
    const std::string script{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Only names in single quotes directly after the opening bracket are found, and only if they
    // consist of ASCII letters. A call written another way has to be added to this pattern to be
    // covered.
    const std::regex call(R"(invoke\('([A-Za-z]+)')");
    std::vector<std::string> names;
    // The iterators refer to both the script and the pattern, so these have to stay alive until
    // the loop ends.
    for (auto match = std::sregex_iterator(script.begin(), script.end(), call); match != std::sregex_iterator();
         ++match)
        names.push_back((*match)[1]);
    return names;
}

// An updater whose second port reports a failure, so running its commands must neither send a
// request nor start anything; the first and last ports fail the test if they are called.
std::shared_ptr<update::Updater> switchedOffUpdater() {
    return std::make_shared<update::Updater>(
        update::UpdaterSettings{"https://service.pelmora.example/updates/tessmoor/linux.json", "", "0.2.4", {}},
        update::UpdaterPorts{[](const update::HttpsRequest&, const update::ChunkHandler&) {
                                 // ADD_FAILURE records the failure and carries on, which lets the
                                 // function still return the result its type demands.
                                 ADD_FAILURE() << "no request may be made";
                                 return update::HttpsResult{std::nullopt, "offline"};
                             },
                             [] { return update::MaybeFailure("switched off"); },
                             [](const update::OfferedUpdate&, std::span<const std::uint8_t>) {
                                 return update::OrFailure<update::Launch>::failed("nothing to install");
                             },
                             [](std::optional<update::Launch>) { ADD_FAILURE() << "nothing may start"; }});
}

TEST(PageCommands, GrantEveryCommandTheUpdaterClientCalls) {
    const std::vector<std::string> names = commandsOfUpdaterClient();
    ASSERT_NE(std::find(names.begin(), names.end(), "checkUpdate"), names.end());
    ASSERT_NE(std::find(names.begin(), names.end(), "downloadAndInstallUpdate"), names.end());
    NoOpener opener;
    const CommandTable commands = pageCommands(opener, switchedOffUpdater());
    // Only the refusal text is ruled out. With empty arguments a command may well fail for its own
    // reasons, and that still shows it was granted.
    for (const std::string& name : names)
        EXPECT_NE(commands.run(name, "{}").text, "Command " + name + " is not allowed");
    EXPECT_NE(commands.run("openUrl", "{}").text, "Command openUrl is not allowed");
    // This also guards the comparisons above: if the wording of the refusal changed, they would
    // pass for every name, but this one would fail.
    EXPECT_EQ(commands.run("eval", "{}").text, "Command eval is not allowed");
}

}  // namespace
}  // namespace tessmoor::shell
