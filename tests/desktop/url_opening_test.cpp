/*
 * Tests the path from the openUrl command to the system's handler. The check on an address is
 * tested by itself first, for its schemes, its characters and its length. Then the command is run
 * with JSON arguments through the granted table, with an opener that records what it is handed or
 * throws a chosen failure. An address that is refused must leave the record empty.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/bridge_commands.hpp"
#include "support/case_names.hpp"
#include "desktop/granted_commands.hpp"
#include "desktop/url_opening.hpp"

using tessmoor::shell::CommandOutcome;
using tessmoor::shell::grantedCommands;
using tessmoor::shell::isOpenableAddress;
using tessmoor::shell::UrlOpener;

namespace {

// Stands in for the system's handler. With a failure text set, it throws before recording, so
// opened lists only the addresses that were accepted.
class RecordingOpener : public UrlOpener {
public:
    void open(const std::string& address) override {
        if (!failure.empty()) throw std::runtime_error(failure);
        opened.push_back(address);
    }
    std::vector<std::string> opened;
    std::string failure;
};

struct AddressCase {
    std::string_view address;
    bool openable;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.address; }

class OpenableAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(OpenableAddressTest, AllowsTheFourSchemes) {
    EXPECT_EQ(isOpenableAddress(GetParam().address), GetParam().openable) << GetParam().address;
}

// The scheme must stand at the very start and match whole, in either case, so httpx is refused.
// Control characters are refused wherever they stand, DEL (0x7f) included, while bytes above it,
// such as the UTF-8 for é, are allowed. The row with a NUL gives its length, 24 + 4 = 28, because
// a view made from the bare literal would stop at the NUL and leave an address that may be opened.
INSTANTIATE_TEST_SUITE_P(
    Schemes, OpenableAddressTest,
    testing::Values(AddressCase{"http://pelmora.example/", true}, AddressCase{"https://pelmora.example/a?b#c", true},
                    AddressCase{"mailto:hello@pelmora.example", true}, AddressCase{"tel:+15550100", true},
                    AddressCase{"HTTPS://PELMORA.EXAMPLE/", true}, AddressCase{"file:///etc/passwd", false},
                    AddressCase{"javascript:alert(1)", false}, AddressCase{"ftp://pelmora.example/", false},
                    AddressCase{"tessmoor://tessmoor.localhost/", false},
                    AddressCase{"httpx://pelmora.example/", false}, AddressCase{"pelmora.example/https://x", false},
                    AddressCase{"//pelmora.example/", false}, AddressCase{"", false}, AddressCase{":", false},
                    AddressCase{std::string_view("https://pelmora.example/\0.sh", 28), false},
                    AddressCase{"https://pelmora.example/\n", false}, AddressCase{"https://pelmora.\texample/", false},
                    AddressCase{"mailto:a@pelmora.example\x7f", false},
                    AddressCase{"https://pelmora.example/caf\xc3\xa9", true}),
    CaseNumber{});

TEST(OpenableAddress, AllowsAddressesUpToTheLimit) {
    // The part before the filler is 24 characters long, so the whole text is exactly as long as
    // the limit; if that part changes, the 24 must change with it.
    const std::string atLimit =
        "https://pelmora.example/" + std::string(tessmoor::shell::MAX_OPENABLE_ADDRESS_LENGTH - 24, 'a');
    EXPECT_TRUE(isOpenableAddress(atLimit));
    EXPECT_FALSE(isOpenableAddress(atLimit + "a"));
}

class OpenUrlTest : public testing::Test {
protected:
    CommandOutcome openUrl(std::string_view argumentsJson) {
        // The table is built anew for each call, but every call uses the fixture's opener, so a
        // test can set it up before and inspect it after.
        return grantedCommands(opener).run("openUrl", argumentsJson);
    }
    RecordingOpener opener;
};

TEST_F(OpenUrlTest, HandsAnOpenableAddressToTheSystemAndResolvesWithNull) {
    const CommandOutcome outcome = openUrl(R"({"url":"https://pelmora.example/"})");
    EXPECT_TRUE(outcome.succeeded);
    // The command has nothing to return, and its outcome carries that as the JSON text null.
    EXPECT_EQ(outcome.text, "null");
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://pelmora.example/"});
}

TEST_F(OpenUrlTest, RefusesOtherSchemesWithTheAddress) {
    const CommandOutcome outcome = openUrl(R"({"url":"file:///etc/passwd"})");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.text, "Not allowed to open url file:///etc/passwd");
    EXPECT_TRUE(opener.opened.empty());
}

// A NUL would end the address between this check and the system's handler.
TEST_F(OpenUrlTest, RefusesAnAddressWithAControlCharacter) {
    const CommandOutcome outcome = openUrl(R"({"url":"https://pelmora.example/\u0000file:///etc/passwd"})");
    EXPECT_FALSE(outcome.succeeded);
    // The length is needed to keep the text past the NUL: 24 characters of message, 24 of address,
    // the NUL and 18 more make 67.
    EXPECT_EQ(outcome.text, std::string("Not allowed to open url https://pelmora.example/\0file:///etc/passwd", 67));
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(OpenUrlTest, RejectsWithTheSystemsDescriptionWhenOpeningFails) {
    // The opener throws this text, and the command must turn the exception into a failed outcome
    // with the same words instead of letting it escape from run.
    opener.failure = "no application handles https";
    const CommandOutcome outcome = openUrl(R"({"url":"https://pelmora.example/"})");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.text, "no application handles https");
}

TEST_F(OpenUrlTest, RejectsArgumentsWithoutAnAddressText) {
    // In turn: no JSON at all, a record without the field, a field that is not text, and an
    // address under another name.
    for (std::string_view arguments : {"", "{}", R"({"url":42})", R"({"address":"https://pelmora.example/"})"}) {
        EXPECT_FALSE(openUrl(arguments).succeeded) << arguments;
    }
    EXPECT_TRUE(opener.opened.empty());
}

}  // namespace
