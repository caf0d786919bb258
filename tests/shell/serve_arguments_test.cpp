/*
 * Runs parsePort over a table of argument lists: just the pair --port and a plain decimal number
 * from 0 to 65535 gives a port, and the rest give nullopt.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "serve_arguments.hpp"

using tessmoor::serve::parsePort;

TEST(ServeArguments, AcceptOnlyAPort) {
    struct Case {
        std::vector<std::string_view> args;
        // Holds at most 65535. Narrowed to 16 bits, 65536 would become 0, itself an accepted port,
        // so the range must be checked before narrowing.
        std::optional<std::uint16_t> port;
    };
    const Case cases[] = {
        {{"--port", "0"}, 0},
        {{"--port", "8080"}, 8080},
        {{"--port", "65535"}, 65535},
        {{}, std::nullopt},
        {{"--port"}, std::nullopt},
        {{"--port", ""}, std::nullopt},
        {{"--port", "65536"}, std::nullopt},
        {{"--port", "-1"}, std::nullopt},
        {{"--port", "+1"}, std::nullopt},
        {{"--port", " 80"}, std::nullopt},
        {{"--port", "80x"}, std::nullopt},
        {{"-p", "80"}, std::nullopt},
        {{"--port", "80", "--port", "81"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string line;
        for (std::string_view a : c.args) line += std::string(a) + " ";
        EXPECT_EQ(parsePort(c.args), c.port) << line;
    }
}
