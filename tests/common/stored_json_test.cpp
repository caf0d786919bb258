/*
 * Tests the limit on how deeply stored JSON may nest. Each case is a text and whether it is taken,
 * and it goes through both the nesting check and the parser, which must agree. The cases sit at
 * the limit, one level over it and far beyond it, and some hold brackets inside strings, which
 * must not count as nesting.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/stored_json.hpp"
#include "support/deep_json.hpp"

using namespace tessmoor;
using deep_json::FAR_TOO_DEEP;
using deep_json::inObjects;
using deep_json::nestedArrays;
using deep_json::nestedObjects;
using stored_json::MAX_DEPTH;

namespace {

struct NestingCase {
    std::string name;
    std::string text;
    bool taken;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.name; }

class NestingLimitTest : public testing::TestWithParam<NestingCase> {};

TEST_P(NestingLimitTest, TakesTextsUpToTheLimitAndRefusesDeeperOnes) {
    const NestingCase& c = GetParam();
    EXPECT_EQ(stored_json::nestsWithinLimit(c.text), c.taken);
    // A refused text shows up as a discarded value rather than an exception, so callers have to
    // test for it.
    EXPECT_EQ(stored_json::parse(c.text).is_discarded(), !c.taken);
}

// These brackets are never closed, because they are used only inside string literals. A check that
// counted them would see one level too many and refuse the text.
const std::string BRACKETS_OVER_THE_LIMIT(MAX_DEPTH + 1, '[');

// Depth counts the levels open at once, so siblings do not add up: the outer array plus MAX_DEPTH
// - 1 inside it is exactly the limit. The halves in the mixed cases reach the limit only while
// MAX_DEPTH is even. After an escaped quote the string is still open and its brackets are text.
// After an escaped backslash the next quote closes it, so the arrays that follow count, and with
// the outer one they are one over.
INSTANTIATE_TEST_SUITE_P(
    Texts, NestingLimitTest,
    testing::Values(
        NestingCase{"Scalar", "7", true}, NestingCase{"ArraysAtTheLimit", nestedArrays(MAX_DEPTH), true},
        NestingCase{"ArraysOneOver", nestedArrays(MAX_DEPTH + 1), false},
        NestingCase{"ObjectsAtTheLimit", nestedObjects(MAX_DEPTH), true},
        NestingCase{"ObjectsOneOver", nestedObjects(MAX_DEPTH + 1), false},
        NestingCase{"ArraysInObjectsAtTheLimit", inObjects(MAX_DEPTH / 2, nestedArrays(MAX_DEPTH / 2)), true},
        NestingCase{"ArraysInObjectsOneOver", inObjects(MAX_DEPTH / 2, nestedArrays(MAX_DEPTH / 2 + 1)), false},
        NestingCase{"SiblingsAtTheLimit", "[" + nestedArrays(MAX_DEPTH - 1) + "," + nestedArrays(MAX_DEPTH - 1) + "]",
                    true},
        NestingCase{"BracketsInAString", "[\"" + BRACKETS_OVER_THE_LIMIT + "\"]", true},
        NestingCase{"BracketsAfterAnEscapedQuote", "[\"\\\"" + BRACKETS_OVER_THE_LIMIT + "\"]", true},
        NestingCase{"BracketsAfterAnEscapedBackslash", "[\"\\\\\"," + nestedArrays(MAX_DEPTH) + "]", false},
        NestingCase{"FarTooDeepArrays", nestedArrays(FAR_TOO_DEEP), false},
        NestingCase{"FarTooDeepObjects", nestedObjects(FAR_TOO_DEEP), false},
        NestingCase{"FarTooDeepBeforeOtherFields",
                    "{\"deep\":" + nestedArrays(FAR_TOO_DEEP) + ",\"a\":1,\"b\":2,\"c\":3,\"d\":4}", false}),
    [](const testing::TestParamInfo<NestingCase>& info) { return info.param.name; });

}  // namespace
