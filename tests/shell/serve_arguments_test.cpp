#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "serve_arguments.hpp"

using tessmoor::serve::parsePort;

namespace {

struct ArgumentsCase {
    std::vector<std::string_view> args;
    std::optional<std::uint16_t> port;
};

class ServeArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ServeArgumentsTest, AcceptOnlyAPort) { EXPECT_EQ(parsePort(GetParam().args), GetParam().port); }

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ServeArgumentsTest,
    testing::Values(ArgumentsCase{{"--port", "0"}, 0}, ArgumentsCase{{"--port", "8080"}, 8080},
                    ArgumentsCase{{"--port", "65535"}, 65535}, ArgumentsCase{{}, std::nullopt},
                    ArgumentsCase{{"--port"}, std::nullopt}, ArgumentsCase{{"--port", ""}, std::nullopt},
                    ArgumentsCase{{"--port", "65536"}, std::nullopt}, ArgumentsCase{{"--port", "-1"}, std::nullopt},
                    ArgumentsCase{{"--port", "+1"}, std::nullopt}, ArgumentsCase{{"--port", " 80"}, std::nullopt},
                    ArgumentsCase{{"--port", "80x"}, std::nullopt}, ArgumentsCase{{"-p", "80"}, std::nullopt},
                    ArgumentsCase{{"--port", "80", "--port", "81"}, std::nullopt}));

}  // namespace
