#include <gtest/gtest.h>

#include "fake/fake_store.hpp"
#include "meta/player_key.hpp"

using namespace tessmoor;
using namespace tessmoor::meta;

// What a typed text parses as and, where the text is a key's display form,
// the key it shows.
TEST(PlayerKey, DisplayFormsAndTypedTextsParseAsTheKeyTheyStandFor) {
    const std::string key = "pk_0123456789abcdefghjk";
    const struct {
        const char* typed;
        std::optional<std::string> key;
        std::optional<std::string> shows = std::nullopt;
    } cases[] = {
        {"PEL-01234-56789-ABCDE-FGHJK", key, key},
        {"PEL-ZYXWV-TSRQP-NMKJH-GFEDC", "pk_zyxwvtsrqpnmkjhgfedc", "pk_zyxwvtsrqpnmkjhgfedc"},
        {"pel-01234-56789-abcde-fghjk", key},
        {"  pel 01234 56789 abcde fghjk ", key},
        {"01234.56789_ABCDE-FGHJK", key},
        {"O1234-56789-ABCDE-FGHJK", key},  // O reads as 0
        {"PEL-0I2L4-56789-ABCDE-FGHJK",
         "pk_01214"
         "56789abcdefghjk"},                                         // I and L read as 1
        {"PEL-01234-56789-ABCDE-FGHJU", "pk_0123456789abcdefghjv"},  // U reads as v
        {"PEL-01234-56789-ABCDE", std::nullopt},                     // too short
        {"pk_0123456789abcdefghjk", std::nullopt},                   // the stored form keeps its k and _
        // A pp_ key shows in groups of six.
        {"PEL-ABCDEF-GHJKMN-PQRSTV-WXYZ01", "pp_abcdefghjkmnpqrstvwxyz01", "pp_abcdefghjkmnpqrstvwxyz01"},
        // A pp_ key may hold o, i, l and u, which read as their look-alikes:
        // its display form does not type back as the key.
        {"PEL-ABCDEF-GHIJKL-MNOPQR-STUVWX", "pp_abcdefgh1jk1mn0pqrstvvwx", "pp_abcdefghijklmnopqrstuvwx"},
        // A leading "pel" is the start, whatever follows: the compact form of
        // a pp_ key whose 24 characters begin with pel does not parse.
        {"pelabcdefghjkmnpqrstvwxy", std::nullopt},
        {"PEL-", std::nullopt, ""},
        {"", std::nullopt},
        {"PEL-01234-56789-ABCDE-FGHJ!", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseKey(c.typed), c.key) << c.typed;
        if (c.shows) {
            EXPECT_EQ(keyDisplay(*c.shows), c.typed) << *c.shows;
        }
    }
}

TEST(PlayerKey, KeysAndIdsAreDrawnOnceAndKept) {
    platform::fake::FakeStore store;
    int draws = 0;
    PlayerKeys keys(store, [&](std::size_t count) {
        ++draws;
        return std::vector<std::uint8_t>(count, 33);  // 33 mod 32 is 1
    });
    EXPECT_EQ(keys.playerKey(), "pk_11111111111111111111");
    EXPECT_EQ(keys.playerKey(), "pk_11111111111111111111");
    EXPECT_EQ(keys.deviceId(), "111111111111");
    EXPECT_EQ(draws, 2);
    EXPECT_FALSE(keys.keyOn());
    keys.adoptKey("pp_abcdefghjkmnpqrstvwxyz01");
    EXPECT_TRUE(keys.keyOn());
    EXPECT_EQ(keys.playerKey(), "pp_abcdefghjkmnpqrstvwxyz01");
}

TEST(PlayerKey, AStoreThatCannotWriteGivesNoKey) {
    platform::fake::FakeStore store;
    store.failWrites = true;
    PlayerKeys keys(store, [](std::size_t count) { return std::vector<std::uint8_t>(count, 5); });
    EXPECT_EQ(keys.playerKey(), "");
    EXPECT_EQ(keys.deviceId(), "");
}
