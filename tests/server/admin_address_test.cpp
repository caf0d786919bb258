// Where the metrics may be answered: HOST:PORT on a loopback address only.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "server/admin_address.hpp"

namespace tessmoor::serve {
namespace {

struct Case {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    std::string name;
    std::string text;
    std::optional<AdminAddress> address;  // none: refused
};

// GoogleTest finds this through the namespace of Case and prints a failing parameter as its
// address text.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.text; }

class AdminAddressCases : public testing::TestWithParam<Case> {};

TEST_P(AdminAddressCases, AreTakenOrRefused) {
    const auto parsed = parseAdminAddress(GetParam().text);
    // A refusal is a result that holds a string in place of an address; its wording is not
    // checked.
    if (!GetParam().address) {
        EXPECT_TRUE(std::holds_alternative<std::string>(parsed));
        return;
    }
    // The message after << is evaluated only when the check fails. On success the variant holds no
    // string, and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<AdminAddress>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<AdminAddress>(parsed).host, GetParam().address->host);
    EXPECT_EQ(std::get<AdminAddress>(parsed).port, GetParam().address->port);
}

// Brackets are needed around an IPv6 host but are not kept in it: "[::1]:9100" gives "::1". Port 0
// is taken, while 65536 is one more than 16 bits can hold. "127.example.com" shows that starting
// with "127." is not enough, since a name may resolve to any address.
INSTANTIATE_TEST_SUITE_P(AdminAddress, AdminAddressCases,
                         testing::Values(Case{"Ipv4Loopback", "127.0.0.1:9100", AdminAddress{"127.0.0.1", 9100}},
                                         Case{"AnyOf127", "127.0.0.2:0", AdminAddress{"127.0.0.2", 0}},
                                         Case{"Ipv6Loopback", "[::1]:9100", AdminAddress{"::1", 9100}},
                                         Case{"Localhost", "localhost:9100", AdminAddress{"localhost", 9100}},
                                         Case{"EveryAddress", "0.0.0.0:9100", std::nullopt},
                                         Case{"APublicAddress", "192.0.2.7:9100", std::nullopt},
                                         Case{"EveryIpv6Address", "[::]:9100", std::nullopt},
                                         Case{"ANameThatLooksLikeLoopback", "127.example.com:9100", std::nullopt},
                                         Case{"Ipv6WithoutBrackets", "::1:9100", std::nullopt},
                                         Case{"NoPort", "127.0.0.1", std::nullopt},
                                         Case{"EmptyPort", "127.0.0.1:", std::nullopt},
                                         Case{"PortTooLarge", "127.0.0.1:65536", std::nullopt},
                                         Case{"NoHost", ":9100", std::nullopt},
                                         Case{"EmptyBrackets", "[]:9100", std::nullopt}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace tessmoor::serve
