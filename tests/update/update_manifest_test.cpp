/*
 * Feeds JSON texts to readUpdateManifest and checks either the exact failure text or the fields
 * read, then passes manifests on to chooseEntry with an ordered list of platform keys. Two tables
 * drive the parameterized tests, one for bodies that are refused and one for entry choices. A
 * manifest holds its packages in one of two forms, a map by platform or a single entry for every
 * platform, and both steps are tested with each form.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.hpp"
#include "support/deep_json.hpp"
#include "update/update_manifest.hpp"

using tessmoor::update::chooseEntry;
using tessmoor::update::ManifestEntry;
using tessmoor::update::PlatformEntries;
using tessmoor::update::readUpdateManifest;

namespace {

// The views point at string literals, which outlive the tests, so copying a case is cheap and
// leaves nothing dangling.
struct FailureCase {
    std::string_view body;
    std::string_view failure;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.body)); }

class ManifestFailureTest : public testing::TestWithParam<FailureCase> {};

// The exact text is compared, so a body refused for another reason than the expected one fails as
// well.
TEST_P(ManifestFailureTest, SaysWhyTheBodyIsNoManifest) {
    const auto manifest = readUpdateManifest(GetParam().body);
    EXPECT_FALSE(manifest.value.has_value()) << GetParam().body;
    EXPECT_EQ(manifest.failure, GetParam().failure);
}

// The cases run from text that does not parse, through a wrong top-level type, to single fields. A
// null counts as a field not set, whereas a wrong type gets its own message: version null is "not
// set", version 5 is "expected a text". A `platforms` of the wrong type is refused even beside a
// complete `url` and `signature`, so there is no falling back to the single form. Faults inside a
// platform entry name that platform. February 30 has the right shape for a date but fails the
// check against the month's length.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ManifestFailureTest,
    testing::Values(
        FailureCase{"", "the updater response is not JSON"},
        FailureCase{"<html>404</html>", "the updater response is not JSON"},
        FailureCase{R"({"version":"0.2.5")", "the updater response is not JSON"},
        FailureCase{R"(["0.2.5"])", "the updater response is not a JSON object"},
        FailureCase{R"("0.2.5")", "the updater response is not a JSON object"},
        FailureCase{R"({"url":"https://u","signature":"s"})",
                    "the `version` field was not set on the updater response"},
        FailureCase{R"({"version":null,"url":"https://u","signature":"s"})",
                    "the `version` field was not set on the updater response"},
        FailureCase{R"({"version":5,"url":"https://u","signature":"s"})",
                    "invalid value for `version`: expected a text"},
        FailureCase{R"({"name":["0.2.5"],"url":"https://u","signature":"s"})",
                    "invalid value for `name`: expected a text"},
        FailureCase{R"({"version":"latest","url":"https://u","signature":"s"})",
                    R"(invalid value for `version`: "latest" is not a semantic version)"},
        FailureCase{R"({"version":"0.2","url":"https://u","signature":"s"})",
                    R"(invalid value for `version`: "0.2" is not a semantic version)"},
        FailureCase{R"({"version":"0.2.5","signature":"s"})", "the `url` field was not set on the updater response"},
        FailureCase{R"({"version":"0.2.5","url":null,"signature":"s"})",
                    "the `url` field was not set on the updater response"},
        FailureCase{R"({"version":"0.2.5","url":"https://u"})",
                    "the `signature` field was not set on the updater response"},
        FailureCase{R"({"version":"0.2.5","url":"https://u","signature":null})",
                    "the `signature` field was not set on the updater response"},
        FailureCase{R"({"version":"0.2.5","url":7,"signature":"s"})", "invalid value for `url`: expected a text"},
        FailureCase{R"({"version":"0.2.5","notes":{},"url":"https://u","signature":"s"})",
                    "invalid value for `notes`: expected a text"},
        FailureCase{R"({"version":"0.2.5","pub_date":"yesterday","url":"https://u","signature":"s"})",
                    "invalid value for `pub_date`: expected a digit at character 1"},
        FailureCase{R"({"version":"0.2.5","pub_date":"2026-02-30T10:00:00Z","url":"https://u","signature":"s"})",
                    "invalid value for `pub_date`: the day is out of range for its month"},
        FailureCase{R"({"version":"0.2.5","pub_date":1767225600,"url":"https://u","signature":"s"})",
                    "invalid value for `pub_date`: expected a text"},
        FailureCase{R"({"version":"0.2.5","platforms":[]})", "invalid value for `platforms`: expected an object"},
        FailureCase{R"({"version":"0.2.5","platforms":"windows-x86_64","url":"https://u","signature":"s"})",
                    "invalid value for `platforms`: expected an object"},
        FailureCase{R"({"version":"0.2.5","platforms":{"windows-x86_64":{"url":"https://u"}}})",
                    "invalid value for `platforms`: in `windows-x86_64`, the `signature` field was not set on the "
                    "updater response"},
        FailureCase{R"({"version":"0.2.5","platforms":{"linux-x86_64":"https://u"}})",
                    "invalid value for `platforms`: in `linux-x86_64`, the `url` field was not set on the updater "
                    "response"}),
    CaseNumber{});

TEST(ManifestReading, RefusesValuesNestedDeeperThanAnyManifest) {
    for (const std::string& deep : tessmoor::deep_json::tooDeepFieldValues()) {
        // The deep value goes into an otherwise complete manifest, so the nesting is the one
        // reason to refuse it. It is reported like any other text that is not JSON, and a failure
        // prints the value's size because the text itself would be long.
        const auto manifest = readUpdateManifest(tessmoor::deep_json::withFirstField(
            R"({"version":"0.2.5","url":"https://u","signature":"s"})", "platforms", deep));
        EXPECT_EQ(manifest.failure, "the updater response is not JSON") << deep.size();
    }
}

// Beyond the usual fields this holds a leading "v" in the version, an unknown `extra`, an unknown
// `size` inside an entry, and a top-level `url` without a `signature`. None of these may make the
// reader refuse the manifest.
constexpr std::string_view FULL_MANIFEST = R"({
  "version": "v0.2.5",
  "notes": "Falling petals.",
  "pub_date": "2026-05-01T12:00:00Z",
  "platforms": {
    "windows-x86_64-nsis": {"url": "https://u/setup.exe", "signature": "c2V0dXA="},
    "linux-x86_64": {"url": "https://u/tessmoor", "signature": "bGludXg=", "size": 5}
  },
  "url": "https://u/ignored",
  "extra": true
})";

TEST(ManifestReading, ReadsEveryField) {
    const auto manifest = readUpdateManifest(FULL_MANIFEST);
    ASSERT_TRUE(manifest.value.has_value()) << manifest.failure;
    // The leading "v" is dropped from the stored version, while the parsed form gives the numbers,
    // here patch 5.
    EXPECT_EQ(manifest.value->version, "0.2.5");
    EXPECT_EQ(manifest.value->semanticVersion.patch, 5u);
    EXPECT_EQ(manifest.value->notes, "Falling petals.");
    EXPECT_EQ(manifest.value->pubDate, "2026-05-01T12:00:00Z");
    // With `platforms` present the map form is taken and the top-level `url` plays no part, so its
    // missing signature is no failure.
    const auto* platforms = std::get_if<PlatformEntries>(&manifest.value->packages);
    ASSERT_NE(platforms, nullptr);
    // The size is asserted first, and at() would throw for a key that is absent rather than add an
    // empty entry as operator[] does.
    ASSERT_EQ(platforms->size(), 2u);
    EXPECT_EQ(platforms->at("windows-x86_64-nsis").url, "https://u/setup.exe");
    EXPECT_EQ(platforms->at("windows-x86_64-nsis").signature, "c2V0dXA=");
    EXPECT_EQ(platforms->at("linux-x86_64").url, "https://u/tessmoor");
    // The whole parsed document is kept, unknown fields and the "v" of the version included, not
    // one rebuilt from the fields that were read.
    EXPECT_EQ(manifest.value->json, tessmoor::stored_json::parse(FULL_MANIFEST));
}

// Here `name` supplies the version, because `version` is absent. A null `notes` reads as no notes,
// and a null `platforms` counts as absent, which leaves the top-level `url` and `signature` as the
// one entry for every platform.
TEST(ManifestReading, ReadsTheFormForEveryPlatform) {
    const auto manifest =
        readUpdateManifest(R"({"name":"0.3.0-rc.1","notes":null,"platforms":null,"url":"https://u","signature":"s"})");
    ASSERT_TRUE(manifest.value.has_value()) << manifest.failure;
    EXPECT_EQ(manifest.value->version, "0.3.0-rc.1");
    EXPECT_EQ(manifest.value->notes, std::nullopt);
    EXPECT_EQ(manifest.value->pubDate, std::nullopt);
    const auto* everyPlatform = std::get_if<ManifestEntry>(&manifest.value->packages);
    ASSERT_NE(everyPlatform, nullptr);
    EXPECT_EQ(everyPlatform->url, "https://u");
    EXPECT_EQ(everyPlatform->signature, "s");
}

TEST(ManifestReading, PrefersVersionToName) {
    // Both fields are valid and differ, so the result shows which one wins: 0.2.6 comes from
    // `version`.
    const auto manifest = readUpdateManifest(R"({"version":"0.2.6","name":"0.2.5","url":"https://u","signature":"s"})");
    ASSERT_TRUE(manifest.value.has_value());
    EXPECT_EQ(manifest.value->version, "0.2.6");
}

// The body must itself be a valid manifest; only the choice among its entries may fail. Of `url`
// and `failure`, the one that does not apply is left empty.
struct ChoiceCase {
    std::string_view body;
    std::vector<std::string> keys;
    std::string_view url;      // of the chosen entry, when one is chosen
    std::string_view failure;  // otherwise
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.body)); }

class EntryChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(EntryChoiceTest, TakesTheFirstKeyPresent) {
    const auto manifest = readUpdateManifest(GetParam().body);
    ASSERT_TRUE(manifest.value.has_value()) << manifest.failure;
    const auto entry = chooseEntry(*manifest.value, GetParam().keys);
    // A missing entry is compared as empty text, so both expectations run whether or not an entry
    // was chosen, without dereferencing an absent value.
    EXPECT_EQ(entry.value ? entry.value->url : "", GetParam().url);
    EXPECT_EQ(entry.failure, GetParam().failure);
}

// The order is the order of preference: the key naming the installer kind comes before the plain
// platform key.
const std::vector<std::string> WINDOWS_KEYS{"windows-x86_64-nsis", "windows-x86_64"};
// The failure lists the keys that were looked for, in the order they were given, not the keys the
// manifest has.
constexpr std::string_view NO_WINDOWS_ENTRY =
    "None of the fallback platforms `windows-x86_64-nsis`, `windows-x86_64` were found in the response `platforms` "
    "object";

// In the second case the plain entry stands first in the JSON, yet "nsis" is chosen, so the order
// of the keys decides and not that of the document. The third holds near misses, another
// architecture and another installer kind, which must not match because keys are compared whole.
// An empty `platforms` fails in the same way. In the last case the single form answers with
// "every" although it names no platform at all.
INSTANTIATE_TEST_SUITE_P(
    Platforms, EntryChoiceTest,
    testing::Values(ChoiceCase{R"({"version":"0.2.5","platforms":{"windows-x86_64":{"url":"plain","signature":"s"}}})",
                               WINDOWS_KEYS, "plain", ""},
                    ChoiceCase{R"({"version":"0.2.5","platforms":{"windows-x86_64":{"url":"plain","signature":"s"},
                      "windows-x86_64-nsis":{"url":"nsis","signature":"s"}}})",
                               WINDOWS_KEYS, "nsis", ""},
                    ChoiceCase{R"({"version":"0.2.5","platforms":{"linux-x86_64":{"url":"l","signature":"s"},
                      "windows-aarch64-nsis":{"url":"a","signature":"s"},
                      "windows-x86_64-msi":{"url":"m","signature":"s"}}})",
                               WINDOWS_KEYS, "", NO_WINDOWS_ENTRY},
                    ChoiceCase{R"({"version":"0.2.5","platforms":{}})", WINDOWS_KEYS, "", NO_WINDOWS_ENTRY},
                    ChoiceCase{R"({"version":"0.2.5","platforms":{"linux-x86_64":{"url":"l","signature":"s"}}})",
                               {"linux-x86_64"},
                               "l",
                               ""},
                    ChoiceCase{
                        R"({"version":"0.2.5","platforms":{"windows-x86_64":{"url":"w","signature":"s"}}})",
                        {"linux-aarch64"},
                        "",
                        "None of the fallback platforms `linux-aarch64` were found in the response `platforms` object"},
                    ChoiceCase{R"({"version":"0.2.5","url":"every","signature":"s"})", WINDOWS_KEYS, "every", ""}),
    CaseNumber{});

}  // namespace
