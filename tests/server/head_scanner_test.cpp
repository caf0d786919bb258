#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "server/head_scanner.hpp"

using namespace tessmoor::serve;

namespace {

constexpr std::size_t CAP = 32;

const char* nameOf(HeadProgress progress) {
    switch (progress) {
        case HeadProgress::Partial: return "partial";
        case HeadProgress::Whole: return "whole";
        case HeadProgress::TooLarge: return "too large";
    }
    return "?";
}

}  // namespace

TEST(HeadScanner, FindsTheBlankLineWithinTheCap) {
    struct Case {
        std::string bytes;
        HeadProgress progress;
    };
    const std::string line = "GET / HTTP/1.1\r\n";  // 16 bytes
    const Case cases[] = {
        {"", HeadProgress::Partial},
        {"GET / HTTP/1.1", HeadProgress::Partial},
        {line, HeadProgress::Partial},
        {line + "\r", HeadProgress::Partial},
        {line + "\r\n", HeadProgress::Whole},
        {line + "\r\nbody or the next request", HeadProgress::Whole},
        {line + "Host: a\r\n\r\n", HeadProgress::Whole},
        // An empty request line ends the head at once: httplib refuses it.
        {"\r\n\r\n", HeadProgress::Whole},
        // httplib skips header lines that end in a bare LF and stops only
        // at a CRLF blank line.
        {line + "X: y\n\n", HeadProgress::Partial},
        {line + "X: y\n\r\n", HeadProgress::Whole},
        // The cap counts the head with its blank line.
        {line + "X: abcdefghi\r\n\r\n", HeadProgress::Whole},  // 32 bytes
        {line + "X: abcdefghij\r\n\r\n", HeadProgress::TooLarge},
        {line + "X: abcdefghijk\r\n", HeadProgress::TooLarge},  // 32 bytes and no blank line
        {line + "X: abcdefghij\r\n", HeadProgress::Partial},    // 31
        {std::string(CAP, 'x'), HeadProgress::TooLarge},
        {std::string(CAP * 4, 'x') + "\r\n\r\n", HeadProgress::TooLarge},
    };
    for (const Case& c : cases) {
        HeadScanner scanner(CAP);
        EXPECT_STREQ(nameOf(scanner.scan(c.bytes)), nameOf(c.progress)) << "\"" << c.bytes << "\"";
    }
}

// A head that arrives a piece at a time is whole exactly when its last
// byte comes, wherever the pieces split its blank line.
TEST(HeadScanner, ResumesAcrossPieces) {
    const std::string head = "GET / HTTP/1.1\r\nHost: a\r\n\r\n";
    for (std::size_t piece = 1; piece <= 4; ++piece) {
        HeadScanner scanner(CAP);
        for (std::size_t arrived = piece; arrived < head.size(); arrived += piece) {
            ASSERT_EQ(scanner.scan(std::string_view(head).substr(0, arrived)), HeadProgress::Partial)
                << arrived << " bytes in pieces of " << piece;
        }
        EXPECT_EQ(scanner.scan(head), HeadProgress::Whole) << "pieces of " << piece;
    }
}

TEST(HeadScanner, RestartsForTheNextHead) {
    HeadScanner scanner(CAP);
    EXPECT_EQ(scanner.scan("GET / HTTP/1.1\r\nHost: abcdefgh"), HeadProgress::Partial);
    scanner.restart();
    EXPECT_EQ(scanner.scan("GET / HTTP/1.1\r\n\r\n"), HeadProgress::Whole);
}
