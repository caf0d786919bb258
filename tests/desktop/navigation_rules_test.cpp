/*
 * Tests what the window does with an address it is asked to go to: load it, open it outside or
 * refuse it. Each row pairs an address with one of the three verdicts. The rows that load share
 * the page's own scheme and host, the rows that open outside use web, mail or telephone schemes,
 * and the rest are refused.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "support/case_names.hpp"
#include "desktop/navigation_rules.hpp"

using tessmoor::shell::judgeNavigation;
using tessmoor::shell::NavigationVerdict;

namespace {

struct NavigationCase {
    std::string_view address;
    NavigationVerdict verdict;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const NavigationCase& c, std::ostream* out) { *out << c.address; }

class NavigationRulesTest : public testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationRulesTest, OnlyThePageOriginLoadsInTheWindow) {
    EXPECT_EQ(judgeNavigation(GetParam().address), GetParam().verdict) << GetParam().address;
}

// These short names for the three verdicts keep each row of the table below readable.
constexpr auto Load = NavigationVerdict::Load;
constexpr auto OpenOutside = NavigationVerdict::OpenOutside;
constexpr auto Refuse = NavigationVerdict::Refuse;

// The host must match as a whole: a longer name that starts with it is refused, and so is one
// where it stands before an @, since the real host follows that sign. Path and query are free, and
// the path may be missing. The page's host over plain http is not the page's origin, so it opens
// outside. A blob address is refused although it contains the origin. Schemes match in either
// case, as the HTTP row shows. A trailing line break turns an address that would open outside into
// a refused one.
INSTANTIATE_TEST_SUITE_P(Addresses, NavigationRulesTest,
                         testing::Values(NavigationCase{"tessmoor://tessmoor.localhost/index.html", Load},
                                         NavigationCase{"tessmoor://tessmoor.localhost/?debug", Load},
                                         NavigationCase{"tessmoor://tessmoor.localhost", Load},
                                         NavigationCase{"tessmoor://tessmoor.localhost.evil/index.html", Refuse},
                                         NavigationCase{"tessmoor://tessmoor.localhost@evil.example/", Refuse},
                                         NavigationCase{"tessmoor://other.localhost/index.html", Refuse},
                                         NavigationCase{"http://tessmoor.localhost/index.html", OpenOutside},
                                         NavigationCase{"https://evil.example/", OpenOutside},
                                         NavigationCase{"HTTP://127.0.0.1:8080/page", OpenOutside},
                                         NavigationCase{"mailto:hello@pelmora.example", OpenOutside},
                                         NavigationCase{"tel:+15550100", OpenOutside},
                                         NavigationCase{"file:///home/player/dropped.html", Refuse},
                                         NavigationCase{"about:blank", Refuse}, NavigationCase{"about:srcdoc", Refuse},
                                         NavigationCase{"data:text/html,<p>hi</p>", Refuse},
                                         NavigationCase{"blob:tessmoor://tessmoor.localhost/1234", Refuse},
                                         NavigationCase{"javascript:alert(1)", Refuse},
                                         NavigationCase{"ftp://evil.example/", Refuse},
                                         NavigationCase{"https://evil.example/\n", Refuse}, NavigationCase{"", Refuse}),
                         CaseNumber{});

}  // namespace
