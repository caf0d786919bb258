/*
 * Checks what becomes of the update service's answer: an offer, no update or a failure. The
 * running version is fixed at 0.2.4 on Windows, so the cases vary only the outcome, which is
 * either an error text or a status with a body. A decision has two layers: the outer value is
 * missing after a failure, the inner one when there is nothing to offer. The later tests follow
 * one offer through its fields into the JSON for the page, and check the text for a failed
 * download.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.hpp"
#include "update/update_check.hpp"
#include "update/update_info.hpp"

using tessmoor::update::decideCheck;
using tessmoor::update::downloadFailureText;
using tessmoor::update::EndpointAnswer;
using tessmoor::update::EndpointOutcome;
using tessmoor::update::OfferedUpdate;
using tessmoor::update::parseVersion;
using tessmoor::update::updateInfoJson;

namespace {

// In the order they are tried, which is also the order in which the failure text names them.
const std::vector<std::string> WINDOWS_KEYS{"windows-x86_64-nsis", "windows-x86_64"};

auto checkAgainstRunningVersion(const EndpointOutcome& outcome) {
    return decideCheck(outcome, *parseVersion("0.2.4"), WINDOWS_KEYS);
}

// Lists only the general Windows key, so each offer made from it also shows that the search goes
// on after the installer's key is not found.
std::string manifestOf(std::string_view version) {
    return R"({"version":")" + std::string(version) +
           R"(","platforms":{"windows-x86_64":{"url":"https://u/setup.exe","signature":"c2ln"}}})";
}

EndpointOutcome answer(long status, std::string body) { return EndpointAnswer{status, std::move(body)}; }

struct CheckCase {
    // Holds either an EndpointAnswer or, when no answer came, the error text as a string.
    EndpointOutcome outcome;
    std::string_view offeredVersion;  // empty: no update, or the failure below
    std::string_view failure;
};

// Names the case in a failure, in place of its bytes: what the service
// answered.
void PrintTo(const CheckCase& c, std::ostream* out) {
    if (const auto* answer = std::get_if<EndpointAnswer>(&c.outcome)) {
        *out << answer->status << " " << testing::PrintToString(answer->body);
    } else {
        *out << std::get<std::string>(c.outcome);
    }
}

class CheckDecisionTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckDecisionTest, DecidesFromTheAnswer) {
    const auto decision = checkAgainstRunningVersion(GetParam().outcome);
    EXPECT_EQ(decision.failure, GetParam().failure);
    // Having no update is still a value; only a failure leaves it out.
    EXPECT_EQ(decision.value.has_value(), GetParam().failure.empty());
    // The outer value is tested first, because the inner one can be reached only through it.
    const bool offered = decision.value && decision.value->has_value();
    EXPECT_EQ(offered ? (*decision.value)->version : "", GetParam().offeredVersion);
}

constexpr std::string_view NO_RELEASE = "Could not fetch a valid release JSON from the remote";

INSTANTIATE_TEST_SUITE_P(
    Answers, CheckDecisionTest,
    testing::Values(
        CheckCase{std::string("Could not resolve host: updates.pelmora.example"), "",
                  "Could not resolve host: updates.pelmora.example"},
        CheckCase{answer(204, ""), "", ""}, CheckCase{answer(204, "not a manifest"), "", ""},
        CheckCase{answer(404, "Not Found"), "", NO_RELEASE},
        CheckCase{answer(500, manifestOf("0.2.5")), "", NO_RELEASE}, CheckCase{answer(304, ""), "", NO_RELEASE},
        CheckCase{answer(199, manifestOf("0.2.5")), "", NO_RELEASE},
        CheckCase{answer(200, "<html></html>"), "", "the updater response is not JSON"},
        CheckCase{answer(200, R"({"version":"0.2.5","url":"https://u"})"), "",
                  "the `signature` field was not set on the updater response"},
        CheckCase{answer(200, manifestOf("0.2.4")), "", ""}, CheckCase{answer(200, manifestOf("0.2.4-rc.1")), "", ""},
        CheckCase{answer(200, manifestOf("0.2.3")), "", ""}, CheckCase{answer(200, manifestOf("0.2.5")), "0.2.5", ""},
        CheckCase{answer(200, manifestOf("v0.2.5")), "0.2.5", ""},
        CheckCase{answer(200, manifestOf("0.2.5-beta")), "0.2.5-beta", ""},
        CheckCase{answer(200, manifestOf("0.2.4+2")), "0.2.4+2", ""},
        CheckCase{answer(201, manifestOf("1.0.0")), "1.0.0", ""},
        CheckCase{answer(299, manifestOf("1.0.0")), "1.0.0", ""},
        CheckCase{answer(200, R"({"version":"0.2.4","platforms":{"linux-x86_64":{"url":"l","signature":"s"}}})"), "",
                  ""},
        CheckCase{answer(200, R"({"version":"0.2.5","platforms":{"linux-x86_64":{"url":"l","signature":"s"}}})"), "",
                  "None of the fallback platforms `windows-x86_64-nsis`, `windows-x86_64` were found in the response "
                  "`platforms` object"}),
    CaseNumber{});

// The other form of a manifest, with one address and signature at the top and no platforms. The
// line break inside the raw string is plain white space to JSON.
constexpr std::string_view OFFER = R"({"version":"v0.3.0","notes":"New layouts.","pub_date":"2026-06-01T08:00:00Z",
  "url":"https://u/tessmoor-0.3.0.zip","signature":"c2ln"})";

TEST(CheckDecision, OffersTheManifestsFields) {
    const auto decision = checkAgainstRunningVersion(answer(200, std::string(OFFER)));
    ASSERT_TRUE(decision.value && decision.value->has_value()) << decision.failure;
    // Refers into decision, which has to stay alive; the assertion above makes both dereferences
    // valid.
    const OfferedUpdate& update = **decision.value;
    // The offer drops the v of the manifest's "v0.3.0", while rawJson below keeps the manifest as
    // it came.
    EXPECT_EQ(update.version, "0.3.0");
    EXPECT_EQ(update.date, "2026-06-01T08:00:00Z");
    EXPECT_EQ(update.notes, "New layouts.");
    EXPECT_EQ(update.package.url, "https://u/tessmoor-0.3.0.zip");
    EXPECT_EQ(update.package.signature, "c2ln");
    EXPECT_EQ(update.rawJson, tessmoor::stored_json::parse(OFFER));
}

TEST(UpdateInfo, HandsThePageTheOffer) {
    const auto decision = checkAgainstRunningVersion(answer(200, std::string(OFFER)));
    ASSERT_TRUE(decision.value && decision.value->has_value()) << decision.failure;
    const auto info = updateInfoJson(7, "0.2.4", **decision.value);
    // Compared as one text, so the order of the fields counts too. "version" is 0.3.0 without the
    // v, "rawJson" still says v0.3.0, and the manifest's notes and pub_date appear as body and
    // date.
    EXPECT_EQ(tessmoor::stored_json::dump(info),
              R"({"rid":7,"currentVersion":"0.2.4","version":"0.3.0","date":"2026-06-01T08:00:00Z",)"
              R"("body":"New layouts.","rawJson":{"version":"v0.3.0","notes":"New layouts.",)"
              R"("pub_date":"2026-06-01T08:00:00Z","url":"https://u/tessmoor-0.3.0.zip","signature":"c2ln"}})");
}

TEST(UpdateInfo, GivesNullForAMissingDateAndNotes) {
    const auto decision = checkAgainstRunningVersion(answer(200, manifestOf("0.2.5")));
    ASSERT_TRUE(decision.value && decision.value->has_value()) << decision.failure;
    const auto info = updateInfoJson(1, "0.2.4", **decision.value);
    // manifestOf writes neither pub_date nor notes, so both must come out as null and not as empty
    // texts.
    EXPECT_TRUE(info.at("date").is_null());
    EXPECT_TRUE(info.at("body").is_null());
}

TEST(DownloadFailure, NamesTheStatusAndItsReason) {
    EXPECT_EQ(downloadFailureText(404, "Not Found"), "Download request failed with status: 404 Not Found");
    EXPECT_EQ(downloadFailureText(503, "Service Unavailable"),
              "Download request failed with status: 503 Service Unavailable");
    // HTTP/2 has no reason phrases.
    EXPECT_EQ(downloadFailureText(500, ""), "Download request failed with status: 500");
}

}  // namespace
