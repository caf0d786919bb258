/*
 * Checks both directions between the page's files and their addresses under its own scheme and
 * host: an address is reduced to the request path, and a file name is turned into an address.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/case_names.hpp"
#include "serving/page_origin.hpp"
#include "platform_detection.hpp"

using tessmoor::shell::pageAddress;
using tessmoor::shell::pageRequestPath;

namespace {

struct AddressCase {
    std::string_view address;
    // Nothing means that the address belongs to another origin; an empty path means the page's
    // origin with nothing after it.
    std::optional<std::string_view> path;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.address; }

class PageRequestPathTest : public testing::TestWithParam<AddressCase> {};

TEST_P(PageRequestPathTest, IsTheRestOfAnAddressOfThePageOrigin) {
    EXPECT_EQ(pageRequestPath(GetParam().address), GetParam().path) << GetParam().address;
}

// The scheme and the host must both match, and the host has to end where the expected one does:
// "tessmoor.localhost.evil" begins with the right text but is another host. Query text stays in
// the result, to be dealt with later.
INSTANTIATE_TEST_SUITE_P(Addresses, PageRequestPathTest,
                         testing::Values(AddressCase{"tessmoor://tessmoor.localhost/index.html", "/index.html"},
                                         AddressCase{"tessmoor://tessmoor.localhost/assets/index.css?v=2",
                                                     "/assets/index.css?v=2"},
                                         AddressCase{"tessmoor://tessmoor.localhost", ""},
                                         AddressCase{"tessmoor://tessmoor.localhost?debug", "?debug"},
                                         AddressCase{"tessmoor://tessmoor.localhost.evil/index.html", std::nullopt},
                                         AddressCase{"tessmoor://other.localhost/index.html", std::nullopt},
                                         AddressCase{"https://tessmoor.localhost/index.html", std::nullopt}),
                         CaseNumber{});

TEST(PageOrigin, AddressesThePagesFiles) {
    // The file name is given without a leading slash; pageAddress puts it in.
    EXPECT_EQ(pageAddress("index.html"), "tessmoor://tessmoor.localhost/index.html");
}

// The page tells the desktop program by this host name.
TEST(PageOrigin, HostIsTheOneThePageRecognises) {
    // The two constants live in separate namespaces, so a change to just one of them fails here.
    EXPECT_EQ(tessmoor::shell::PAGE_HOST, tessmoor::app::SHELL_HOST_NAME);
}

}  // namespace
