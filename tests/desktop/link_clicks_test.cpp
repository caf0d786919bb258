/*
 * Runs the rule for which link clicks open in the system browser against a table in a JSON file.
 * Each entry of the file becomes one test case: its facts are laid over a common base, turned into
 * a click and judged. The file is read when the cases are generated, before the first test runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/case_names.hpp"
#include "desktop/link_clicks.hpp"

using tessmoor::shell::LinkClick;
using tessmoor::shell::opensInSystemBrowser;

namespace {

struct LinkClickCase {
    std::string name;
    LinkClick click;
    bool opens;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const LinkClickCase& c, std::ostream* out) { *out << c.name; }

// A fact that is missing or has the wrong type throws here instead of falling back to a default,
// so a misspelt key in base cannot pass unnoticed.
LinkClick linkClickFrom(const nlohmann::json& facts) {
    return LinkClick{
        .alreadyHandled = facts.at("alreadyHandled"),
        .button = facts.at("button"),
        .meta = facts.at("meta"),
        .alt = facts.at("alt"),
        .ctrl = facts.at("ctrl"),
        .shift = facts.at("shift"),
        .address = facts.at("address"),
        .target = facts.at("target"),
        .baseTarget = facts.at("baseTarget"),
    };
}

// The cases that the page's click handler is tested with too.
std::vector<LinkClickCase> sharedCases() {
    std::ifstream file(LINK_CLICK_CASES);
    // If the file cannot be opened, the parser meets empty input and throws, so a wrong path does
    // not end as an empty suite.
    const nlohmann::json table = nlohmann::json::parse(file);
    std::vector<LinkClickCase> cases;
    for (const nlohmann::json& entry : table.at("cases")) {
        // This is a fresh copy for each entry, so what one entry changes does not carry over to
        // the next. An entry lists just the facts that differ from base.
        nlohmann::json facts = table.at("base");
        facts.update(entry.at("click"));
        cases.push_back({entry.at("name"), linkClickFrom(facts), entry.at("opens")});
    }
    return cases;
}

class LinkClickTest : public testing::TestWithParam<LinkClickCase> {};

TEST_P(LinkClickTest, OpensOnlyWhatTheRuleAllows) {
    EXPECT_EQ(opensInSystemBrowser(GetParam().click), GetParam().opens) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(SharedTable, LinkClickTest, testing::ValuesIn(sharedCases()), CaseNumber{});

}  // namespace
