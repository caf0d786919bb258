/*
 * Feeds argument lists to parseArguments and checks which alternative of its result comes back:
 * ServeOptions for a command line that is taken, ArgumentError for one that is refused. Most tests
 * are tables of literal rows run by one loop, so a new rule usually needs only a new row. Where
 * std::get reads a result inside a loop, an assertion on the alternative comes first, and its
 * failure ends that test with the later rows unrun. Refusal messages are compared whole, so
 * rewording one means changing it here too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/serve_arguments.hpp"

using tessmoor::serve::ArgumentError;
using tessmoor::serve::DEFAULT_DATABASE_POOL;
using tessmoor::serve::parseArguments;
using tessmoor::serve::ServeOptions;

namespace {

// Joins the arguments for failure messages, each followed by a space, to tell which row of a table
// failed. An empty argument shows only as a doubled space.
std::string line(const std::vector<std::string_view>& args) {
    std::string text;
    for (std::string_view a : args) text += std::string(a) + " ";
    return text;
}

}  // namespace

TEST(ServeArguments, PortsFromZeroToTheLastOne) {
    struct Case {
        std::vector<std::string_view> args;
        std::optional<std::uint16_t> port;  // none: refused
    };
    // Both ends of the range stand next to a refused neighbour: 65535 passes and 65536 does not, 0
    // passes and -1 does not. A sign, a leading space or trailing letters refuse the value instead
    // of being skipped, and a repeated option is refused rather than the last one winning.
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
        const auto parsed = parseArguments(c.args);
        // Asks whether a port is expected, not what it is: port 0 is a valid expectation and takes
        // this branch too.
        if (c.port) {
            ASSERT_TRUE(std::holds_alternative<ServeOptions>(parsed)) << line(c.args);
            EXPECT_EQ(std::get<ServeOptions>(parsed).port, *c.port) << line(c.args);
        } else {
            EXPECT_TRUE(std::holds_alternative<ArgumentError>(parsed)) << line(c.args);
        }
    }
}

// Every value is different, so one stored in the wrong field shows. --cert and --key have to
// appear together here, because either one alone is refused.
TEST(ServeArguments, EveryOptionTakesOneValue) {
    const std::vector<std::string_view> args{"--host",    "0.0.0.0",   "--port", "443",       "--data",
                                             "/srv/data", "--seasons", "s.json", "--updates", "/srv/updates",
                                             "--cert",    "c.pem",     "--key",  "k.pem"};
    const auto parsed = parseArguments(args);
    ASSERT_TRUE(std::holds_alternative<ServeOptions>(parsed));
    const auto& options = std::get<ServeOptions>(parsed);
    EXPECT_EQ(options.port, 443);
    EXPECT_EQ(options.host, "0.0.0.0");
    EXPECT_EQ(options.dataFolder, "/srv/data");
    EXPECT_EQ(options.seasonsFile, "s.json");
    EXPECT_EQ(options.updatesFolder, "/srv/updates");
    EXPECT_EQ(options.certificate, "c.pem");
    EXPECT_EQ(options.privateKey, "k.pem");
}

TEST(ServeArguments, DefaultsAreLoopbackAndNothingElse) {
    const std::vector<std::string_view> args{"--port", "0"};
    const auto parsed = parseArguments(args);
    // Read with no assertion before it: a refusal would make std::get throw, which GoogleTest
    // reports as a failure of this test.
    const auto& options = std::get<ServeOptions>(parsed);
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_FALSE(options.dataFolder || options.seasonsFile || options.updatesFolder || options.certificate ||
                 options.privateKey);
}

TEST(ServeArguments, RefusalsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view message;
    };
    // An empty value counts as a missing one for --data. A bare 8080 has no option name before it,
    // so it is reported as an unknown option itself and not as a stray value.
    const Case cases[] = {
        {{}, "--port is required"},
        {{"--host", "::1"}, "--port is required"},
        {{"--port", "x"}, "--port takes a number from 0 to 65535, not \"x\""},
        {{"--port", "1", "--verbose"}, "unknown option \"--verbose\""},
        {{"--port", "1", "8080"}, "unknown option \"8080\""},
        {{"--port", "1", "--data"}, "--data needs a value"},
        {{"--port", "1", "--data", ""}, "--data needs a value"},
        {{"--port", "1", "--host", "a", "--host", "b"}, "--host is given twice"},
        {{"--port", "1", "--cert", "c.pem"}, "--cert and --key go together: give both for HTTPS, or neither"},
        {{"--port", "1", "--key", "k.pem"}, "--cert and --key go together: give both for HTTPS, or neither"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseArguments(c.args);
        ASSERT_TRUE(std::holds_alternative<ArgumentError>(parsed)) << line(c.args);
        EXPECT_EQ(std::get<ArgumentError>(parsed).message, c.message) << line(c.args);
    }
}

// A database comes from --database or from the second argument of parseArguments, the
// environment's value, and the option wins when both are given. Without --database-pool the size
// is DEFAULT_DATABASE_POOL.
TEST(ServeArguments, AccountsGoToOneDatabaseAtMost) {
    struct Case {
        const char* what;
        std::vector<std::string_view> args;
        std::optional<std::string_view> environment;
        std::optional<std::string> database;  // none: no database
        std::size_t pool;
    };
    // The last row pairs an empty variable with --data. Were the empty text taken as a database,
    // the two would exclude each other and the row would be refused, so it shows that empty means
    // unset.
    const Case cases[] = {
        {"no database", {"--port", "0"}, std::nullopt, std::nullopt, DEFAULT_DATABASE_POOL},
        {"a connection string",
         {"--port", "0", "--database", "host=db user=tess"},
         std::nullopt,
         "host=db user=tess",
         DEFAULT_DATABASE_POOL},
        {"a URI and a pool",
         {"--port", "0", "--database", "postgresql://db/tess", "--database-pool", "32"},
         std::nullopt,
         "postgresql://db/tess",
         32},
        {"from the environment",
         {"--port", "0"},
         "postgresql://env/tess",
         "postgresql://env/tess",
         DEFAULT_DATABASE_POOL},
        {"the command line wins",
         {"--port", "0", "--database", "postgresql://line/tess"},
         "postgresql://env/tess",
         "postgresql://line/tess",
         DEFAULT_DATABASE_POOL},
        {"an empty environment variable",
         {"--port", "0", "--data", "/srv/data"},
         "",
         std::nullopt,
         DEFAULT_DATABASE_POOL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parseArguments(c.args, c.environment);
        ASSERT_TRUE(std::holds_alternative<ServeOptions>(parsed));
        EXPECT_EQ(std::get<ServeOptions>(parsed).database, c.database);
        EXPECT_EQ(std::get<ServeOptions>(parsed).databasePool, c.pool);
    }
}

TEST(ServeArguments, DatabaseRefusalsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        std::optional<std::string_view> environment;
        std::string_view message;
    };
    // The clash with --data names the source of the database, the option or the variable. The
    // pool's bounds are met from outside, with 0 and 1001, and a size within them is still refused
    // when there is no database.
    const Case cases[] = {
        {{"--port", "1", "--data", "d", "--database", "host=db"},
         std::nullopt,
         "--data and --database exclude each other: keep the accounts in one place"},
        {{"--port", "1", "--data", "d"},
         "host=db",
         "--data and TESSMOOR_DATABASE_URL exclude each other: keep the accounts in one place"},
        {{"--port", "1", "--database-pool", "4"}, std::nullopt, "--database-pool needs a database (--database)"},
        {{"--port", "1", "--database", "host=db", "--database-pool", "0"},
         std::nullopt,
         "--database-pool takes a number from 1 to 1000, not \"0\""},
        {{"--port", "1", "--database", "host=db", "--database-pool", "1001"},
         std::nullopt,
         "--database-pool takes a number from 1 to 1000, not \"1001\""},
        {{"--port", "1", "--database", "host=db", "--database-pool", "-3"},
         std::nullopt,
         "--database-pool takes a number from 1 to 1000, not \"-3\""},
    };
    for (const Case& c : cases) {
        const auto parsed = parseArguments(c.args, c.environment);
        ASSERT_TRUE(std::holds_alternative<ArgumentError>(parsed)) << line(c.args);
        EXPECT_EQ(std::get<ArgumentError>(parsed).message, c.message) << line(c.args);
    }
}

// K, M and G multiply by 1024 once, twice and three times, so 64K is 64 * 1024 = 65536, the
// smallest limit taken. Only one capital letter may follow the digits, and the product must fit 64
// bits.
TEST(ServeArguments, DataLimitsInBytesOrWithASuffix) {
    struct Case {
        std::string_view value;
        std::optional<std::uint64_t> bytes;  // none: refused
    };
    // 17179869183 is 2^34 - 1, so with G it makes 2^64 - 2^30, which still fits. One more makes
    // exactly 2^64, which 64 bits cannot hold, and is refused although the number before the
    // suffix fits easily. At the lower end 63K is 64512, just short of 65536.
    const Case cases[] = {
        {"65536", 65536},
        {"64K", 65536},
        {"1M", 1048576},
        {"3G", 3221225472},
        {"18446744073709551615", 18446744073709551615u},
        {"17179869183G", 17179869183u << 30},
        {"65535", std::nullopt},
        {"63K", std::nullopt},
        {"0", std::nullopt},
        {"0G", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"17179869184G", std::nullopt},
        {"1T", std::nullopt},
        {"1k", std::nullopt},
        {"1MB", std::nullopt},
        {"1.5M", std::nullopt},
        {"M", std::nullopt},
        {"-1M", std::nullopt},
        {"+1M", std::nullopt},
        {" 1M", std::nullopt},
        {"1M ", std::nullopt},
        {"1MM", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> args{"--port", "0", "--data", "d", "--data-limit", c.value};
        const auto parsed = parseArguments(args);
        if (c.bytes) {
            ASSERT_TRUE(std::holds_alternative<ServeOptions>(parsed)) << c.value;
            // Both sides are optionals, so a limit that was accepted but not stored fails here as
            // well.
            EXPECT_EQ(std::get<ServeOptions>(parsed).dataLimit, c.bytes) << c.value;
        } else {
            ASSERT_TRUE(std::holds_alternative<ArgumentError>(parsed)) << c.value;
            EXPECT_EQ(std::get<ArgumentError>(parsed).message,
                      "--data-limit takes a size of at least 64K, in bytes or with a K, M or G suffix, not \"" +
                          std::string(c.value) + "\"");
        }
    }
}

// Only --data satisfies the limit: the second row has a database and is refused with the same
// message.
TEST(ServeArguments, ADataLimitNeedsADataFolder) {
    const std::vector<std::string_view> cases[] = {
        {"--port", "1", "--data-limit", "1M"},
        {"--port", "1", "--database", "host=db", "--data-limit", "1M"},
    };
    for (const auto& args : cases) {
        const auto parsed = parseArguments(args);
        ASSERT_TRUE(std::holds_alternative<ArgumentError>(parsed)) << line(args);
        EXPECT_EQ(std::get<ArgumentError>(parsed).message, "--data-limit needs a data folder (--data)") << line(args);
    }
    // With no --data-limit the field stays empty, which keeps "no limit" apart from a limit of
    // some size.
    const std::vector<std::string_view> withoutLimit{"--port", "1", "--data", "d"};
    EXPECT_FALSE(std::get<ServeOptions>(parseArguments(withoutLimit)).dataLimit);
}
