/*
 * Checks how versions are read from text and how two of them are ranked. The reading tables cover
 * the parts of good versions and the texts that must be refused. The ranking tables parse both
 * sides first and then look only at the sign of the comparison, so they rely on the reading to
 * work. Equal pairs have a table of their own, because different texts can rank the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.hpp"
#include "update/semantic_version.hpp"

using tessmoor::update::compareVersions;
using tessmoor::update::parseVersion;
using tessmoor::update::SemanticVersion;

namespace {

struct ReadCase {
    std::string_view text;
    unsigned long long major, minor, patch;
    // The identifiers between the dots, kept as text, so that leading zeros and numbers of any
    // length survive.
    std::vector<std::string> preRelease;
    std::vector<std::string> build;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.text; }

class VersionReadingTest : public testing::TestWithParam<ReadCase> {};

TEST_P(VersionReadingTest, ReadsEveryPart) {
    const ReadCase& expected = GetParam();
    const auto version = parseVersion(expected.text);
    // Stops the test here, since the lines below reach into the version.
    ASSERT_TRUE(version.has_value()) << expected.text;
    EXPECT_EQ(version->major, expected.major);
    EXPECT_EQ(version->minor, expected.minor);
    EXPECT_EQ(version->patch, expected.patch);
    EXPECT_EQ(version->preRelease, expected.preRelease);
    EXPECT_EQ(version->build, expected.build);
}

// Any number of leading v is dropped. Only the first hyphen starts the pre-release, so "x-y" and
// "build-7" stay whole. "0a" may begin with a zero because it is not a number, and "007" because
// it is build metadata. 18446744073709551615 is 2^64 - 1, the largest value that fits.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionReadingTest,
    testing::Values(ReadCase{"0.2.4", 0, 2, 4, {}, {}}, ReadCase{"v0.2.5", 0, 2, 5, {}, {}},
                    ReadCase{"vvv1.0.0", 1, 0, 0, {}, {}}, ReadCase{"0.2.4-rc.1", 0, 2, 4, {"rc", "1"}, {}},
                    ReadCase{"0.2.5-beta", 0, 2, 5, {"beta"}, {}}, ReadCase{"0.2.4+2", 0, 2, 4, {}, {"2"}},
                    ReadCase{"1.0.0-x-y.0a+build-7.007", 1, 0, 0, {"x-y", "0a"}, {"build-7", "007"}},
                    ReadCase{"18446744073709551615.0.0", 18446744073709551615ULL, 0, 0, {}, {}},
                    ReadCase{"1.0.0-99999999999999999999999", 1, 0, 0, {"99999999999999999999999"}, {}}),
    CaseNumber{});

class InvalidVersionTest : public testing::TestWithParam<std::string_view> {};

TEST_P(InvalidVersionTest, IsNotAVersion) { EXPECT_FALSE(parseVersion(GetParam()).has_value()) << GetParam(); }

// Refused are missing, extra or empty parts, leading zeros in numbers, spaces, a capital V and
// signs. 18446744073709551616 is one more than fits and must not wrap round to 0. The last text is
// given its length of 6, so the zero byte after "1.2.3" belongs to it and makes it invalid.
INSTANTIATE_TEST_SUITE_P(Texts, InvalidVersionTest,
                         testing::Values("", "v", "0.2", "0.2.4.1", "0..4", ".2.4", "0.2.", "00.2.4", "0.02.4",
                                         "0.2.04", "-1.2.3", "1.2.3-", "1.2.3+", "1.2.3-a..b", "1.2.3+a..b", "1.2.3-01",
                                         "1.2.3-rc.01", "1.2.3-a_b", "1.2.3+a b", " 1.2.3", "1.2.3 ", "V1.2.3",
                                         "x1.2.3", "1.2.3-a+b+c", "1.2.3x", "1.2.a", "+1.2.3",
                                         "18446744073709551616.0.0", "1.99999999999999999999.0",
                                         std::string_view("1.2.3\0", 6)),
                         CaseNumber{});

// Also holds the pairs that rank the same, where lower and higher are merely the two sides.
struct OrderCase {
    std::string_view lower;
    std::string_view higher;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.lower << " < " << c.higher; }

// Build metadata ranks here, although Semantic Versioning leaves it out of precedence: 0.2.4 is
// below 0.2.4+2, and +2 is below +10 because numbers compare by value.
class VersionOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(VersionOrderTest, RanksOneAboveTheOther) {
    const auto lower = parseVersion(GetParam().lower);
    const auto higher = parseVersion(GetParam().higher);
    ASSERT_TRUE(lower && higher) << GetParam().lower << " " << GetParam().higher;
    // Asked both ways round, so a comparison that gives the same sign for either order fails.
    EXPECT_LT(compareVersions(*lower, *higher), 0) << GetParam().lower << " < " << GetParam().higher;
    EXPECT_GT(compareVersions(*higher, *lower), 0) << GetParam().higher << " > " << GetParam().lower;
}

// Numbers compare as numbers, so 0.2.10 is above 0.2.9 and beta.11 above beta.2, even when they
// are too long for 64 bits. A pre-release ranks below its release, a number below a word, and a
// shorter list below a longer one that starts the same. "a.b" is below "a-b" because the
// identifier "a" is compared with "a-b"; as whole texts they would rank the other way, since a
// hyphen sorts before a dot.
INSTANTIATE_TEST_SUITE_P(
    Precedence, VersionOrderTest,
    testing::Values(OrderCase{"0.2.4", "0.2.5"}, OrderCase{"0.2.4", "0.3.0"}, OrderCase{"0.9.9", "1.0.0"},
                    OrderCase{"0.2.9", "0.2.10"}, OrderCase{"0.2.4-rc.1", "0.2.4"}, OrderCase{"0.2.4", "v0.2.5"},
                    OrderCase{"0.2.4", "0.2.5-beta"}, OrderCase{"0.2.4", "0.2.4+2"},
                    OrderCase{"1.0.0-alpha", "1.0.0-alpha.1"}, OrderCase{"1.0.0-alpha.1", "1.0.0-alpha.beta"},
                    OrderCase{"1.0.0-alpha.beta", "1.0.0-beta"}, OrderCase{"1.0.0-beta", "1.0.0-beta.2"},
                    OrderCase{"1.0.0-beta.2", "1.0.0-beta.11"}, OrderCase{"1.0.0-beta.11", "1.0.0-rc.1"},
                    OrderCase{"1.0.0-rc.1", "1.0.0"}, OrderCase{"1.0.0-999", "1.0.0-a"},
                    OrderCase{"1.0.0-A", "1.0.0-a"}, OrderCase{"1.0.0-a.b", "1.0.0-a-b"},
                    OrderCase{"1.0.0-99999999999999999999", "1.0.0-100000000000000000000"},
                    OrderCase{"1.0.0-rc.1+zzz", "1.0.0-rc.2"}, OrderCase{"1.0.0+2", "1.0.0+10"},
                    OrderCase{"1.0.0+9", "1.0.0+a"}, OrderCase{"1.0.0+a", "1.0.0+a.1"},
                    OrderCase{"1.0.0+0009", "1.0.0+10"},
                    OrderCase{"18446744073709551614.0.0", "18446744073709551615.0.0"}),
    CaseNumber{});

class EqualVersionsTest : public testing::TestWithParam<OrderCase> {};

TEST_P(EqualVersionsTest, RankTheSame) {
    const auto a = parseVersion(GetParam().lower);
    const auto b = parseVersion(GetParam().higher);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(compareVersions(*a, *b), 0) << GetParam().lower << " = " << GetParam().higher;
}

// A leading v does not count, and neither do leading zeros in a build number: 007 and 7 are both
// 7.
INSTANTIATE_TEST_SUITE_P(Precedence, EqualVersionsTest,
                         testing::Values(OrderCase{"0.2.4", "0.2.4"}, OrderCase{"v0.2.4", "0.2.4"},
                                         OrderCase{"1.0.0-rc.1+b.2", "1.0.0-rc.1+b.2"},
                                         OrderCase{"1.0.0+007", "1.0.0+7"}),
                         CaseNumber{});

}  // namespace
