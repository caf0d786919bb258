/*
 * Checks how a package's kind is told from its first bytes. Each row of the table goes through the
 * same test, which asks once with a string and once with a vector of bytes and expects the same
 * kind from both. Rows that almost match stand beside the matching ones, so that a check that is
 * too loose fails too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.hpp"
#include "update/package_kind.hpp"

using tessmoor::update::PackageKind;
using tessmoor::update::packageKindOf;
using namespace std::string_view_literals;

namespace {

struct KindCase {
    std::string_view bytes;
    PackageKind kind;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.bytes)); }

class PackageKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(PackageKindTest, TellsTheKindFromTheLeadingBytes) {
    // Built from the view's length, so zero bytes inside a case reach both calls.
    const std::string package = std::string(GetParam().bytes);
    EXPECT_EQ(packageKindOf(package), GetParam().kind);
    const std::vector<std::uint8_t> asBytes(package.begin(), package.end());
    EXPECT_EQ(packageKindOf(asBytes), GetParam().kind);
}

// The sv suffix keeps zero bytes that a plain C string would end at: "\x00MZ"sv has three bytes
// and is Unknown, because MZ must come first. "\x7F" stands apart from "ELF" since a hex escape
// would swallow the E as another digit. After PK00 the archive must go on with PK\x03\x04;
// PK\x05\x06 counts only at the very start.
INSTANTIATE_TEST_SUITE_P(
    Packages, PackageKindTest,
    testing::Values(KindCase{"MZ\x90\x00\x03"sv, PackageKind::SetupProgram},
                    KindCase{"MZ"sv, PackageKind::SetupProgram},
                    KindCase{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00"sv, PackageKind::WindowsInstaller},
                    KindCase{"\xD0\xCF\x11\xE0\xA1\xB1\x1A"sv, PackageKind::Unknown},
                    KindCase{"PK\x03\x04\x14\x00"sv, PackageKind::Zip}, KindCase{"PK\x05\x06"sv, PackageKind::Zip},
                    KindCase{"PK\x07\x08"sv, PackageKind::Zip}, KindCase{"PK00PK\x03\x04"sv, PackageKind::Zip},
                    KindCase{"PK00PK\x05\x06"sv, PackageKind::Unknown}, KindCase{"PK\x01\x02"sv, PackageKind::Unknown},
                    KindCase{"PK\x03"sv, PackageKind::Unknown},
                    KindCase{"\x7F"
                             "ELF\x02\x01"sv,
                             PackageKind::ElfExecutable},
                    KindCase{"\x7F"
                             "EL"sv,
                             PackageKind::Unknown},
                    KindCase{"mz"sv, PackageKind::Unknown}, KindCase{"M"sv, PackageKind::Unknown},
                    KindCase{""sv, PackageKind::Unknown}, KindCase{"#!/bin/sh\n"sv, PackageKind::Unknown},
                    KindCase{"\x00MZ"sv, PackageKind::Unknown}),
    CaseNumber{});

}  // namespace
