// The service's paths and methods, the calendar, the update files, and a
// store that fails.
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "service/game_service.hpp"
#include "service/memory_account_store.hpp"
#include "service_fixture.hpp"

namespace tessmoor::service {
namespace {

using namespace testing_fixture;

// The day handed to each service here, fixed so that no result depends on the clock.
std::string today() { return "2026-03-14"; }

// handles() decides by the path alone, without a service object. The sync, hello and calendar
// paths must match whole, while "/updates/" is a prefix: "/updates/" itself is taken, "/updates"
// is not.
TEST(ServiceRoutes, TheServiceTakesItsOwnPathsAndLeavesTheRestToThePage) {
    for (const char* path : {"/seasons.json", "/api/sync", "/api/hello", "/updates/tessmoor/windows.json", "/updates/"})
        EXPECT_TRUE(GameService::handles(path)) << path;
    for (const char* path : {"/", "/index.html", "/seasons.json/", "/api/sync/x", "/api", "/api/other", "/updates"})
        EXPECT_FALSE(GameService::handles(path)) << path;
}

TEST(ServiceRoutes, EachPathAnswersItsMethodsAndRefusesTheOthers) {
    MemoryAccountStore store;
    // There is a calendar but no updates folder. The POST to an update file below still gets 405
    // and not 404, so the method is judged before any file is looked for.
    GameService service(store, {"{}", std::nullopt}, today);
    struct Case {
        const char* method;
        const char* path;
        int status;
        const char* allow;
    };
    // A 405 names the methods the path does take in `allow`; the 200 and 404 replies leave it
    // empty.
    for (const Case& c : {Case{"GET", "/seasons.json", 200, ""},
                          {"HEAD", "/seasons.json", 200, ""},
                          {"POST", "/seasons.json", 405, "GET, HEAD"},
                          {"GET", "/api/sync", 405, "POST"},
                          {"PUT", "/api/sync", 405, "POST"},
                          {"OPTIONS", "/api/hello", 405, "POST"},
                          {"POST", "/updates/tessmoor/windows.json", 405, "GET, HEAD"},
                          {"GET", "/elsewhere", 404, ""}}) {
        const ServiceReply reply = service.handle({c.method, c.path, ""});
        EXPECT_EQ(reply.status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(reply.allow, c.allow) << c.method << " " << c.path;
    }
}

TEST(ServiceRoutes, TheCalendarIsServedAsGivenAndIsMissingWithoutOne) {
    MemoryAccountStore store;
    const std::string calendar = R"({"v":1,"seasons":[]})";
    // The settings are the calendar's text and the updates folder, each optional. The text must
    // come back byte for byte, and the empty settings further down give 404 for the same path.
    GameService with(store, {calendar, std::nullopt}, today);
    const ServiceReply reply = with.handle({"GET", "/seasons.json", ""});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/json");
    EXPECT_EQ(reply.body, calendar);
    GameService without(store, {}, today);
    EXPECT_EQ(without.handle({"GET", "/seasons.json", ""}).status, 404);
}

// Lays out an updates folder with files to serve and, around them, files that must stay out of
// reach: a hidden one, one in a subfolder and one beside the folder, a single ".." away.
class UpdateFiles : public testing::Test {
protected:
    UpdateFiles() {
        std::filesystem::create_directories(updates());
        std::filesystem::create_directories(updates() / "sub");
        write(updates() / "windows.json", R"({"version":"0.3.0"})");
        write(updates() / "tessmoor-0.3.0_x64.zip", "PK\3\4");
        // An empty file is answered with 204, unlike a missing one, which gives 404.
        write(updates() / "android.json", "");
        write(updates() / "sub" / "windows.json", "{}");
        write(updates() / ".hidden", "secret");
        write(folder.path() / "secret.txt", "secret");
    }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before a service reads it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::filesystem::path updates() const { return folder.path() / "updates"; }

    // Declared in the fixture, so each test gets a fresh tree, which goes when the test ends.
    TemporaryFolder folder;
    MemoryAccountStore store;
};

TEST_F(UpdateFiles, OnlyPlainFileNamesOfTheFolderAreServed) {
    GameService service(store, {std::nullopt, updates()}, today);
    struct Case {
        const char* path;
        int status;
        const char* type;
        const char* body;
    };
    // The first rows name files directly in the folder. The later ones try to leave it or go
    // deeper: by "..", a leading dot, a folder, a slash, a backslash and percent-encoded forms of
    // these. The last ones have the wrong game or none, so "windows.json" exists but is not found
    // under "other-game".
    for (const Case& c : {
             Case{"/updates/tessmoor/windows.json", 200, "application/json", R"({"version":"0.3.0"})"},
             {"/updates/tessmoor/tessmoor-0.3.0_x64.zip", 200, "application/octet-stream", "PK\3\4"},
             {"/updates/tessmoor/linux.json", 404, "", ""},
             {"/updates/tessmoor/android.json", 204, "", ""},
             {"/updates/tessmoor/../secret.txt", 404, "", ""},
             {"/updates/tessmoor/..", 404, "", ""},
             {"/updates/tessmoor/.hidden", 404, "", ""},
             {"/updates/tessmoor/sub", 404, "", ""},
             {"/updates/tessmoor/sub/windows.json", 404, "", ""},
             {"/updates/tessmoor/..%2Fsecret.txt", 404, "", ""},
             {"/updates/tessmoor/%2e%2e%2fsecret.txt", 404, "", ""},
             {"/updates/tessmoor/..\\secret.txt", 404, "", ""},
             {"/updates/tessmoor//windows.json", 404, "", ""},
             {"/updates/tessmoor/", 404, "", ""},
             {"/updates/other-game/windows.json", 404, "", ""},
             {"/updates/windows.json", 404, "", ""},
         }) {
        const ServiceReply reply = service.handle({"GET", c.path, ""});
        EXPECT_EQ(reply.status, c.status) << c.path;
        // Rows without a 200 leave type and body blank, so only their status is compared.
        if (c.status != 200) continue;
        EXPECT_EQ(reply.contentType, c.type) << c.path;
        EXPECT_EQ(reply.body, c.body) << c.path;
    }
}

TEST_F(UpdateFiles, NothingIsServedWithoutAnUpdatesFolder) {
    GameService service(store, {}, today);
    EXPECT_EQ(service.handle({"GET", "/updates/tessmoor/windows.json", ""}).status, 404);
}

// A store whose every write fails, as a full disk would.
class FailingStore final : public AccountStore {
public:
    // Finds no account, so a sync arrives at update() as it would for a new key.
    std::optional<AccountRecord> find(const std::string&) override { return std::nullopt; }
    // Returns without calling the change, so nothing is worked out or kept.
    bool update(const std::string&, const Change&) override { return false; }
    bool countHello(const HelloKey&) override { return false; }
    std::vector<HelloCount> helloCounts() override { return {}; }
    bool answers() override { return false; }
};

// Both requests are well formed, so the 503 comes from the store's `false` and not from a check of
// the body.
TEST(ServiceRoutes, AFailingStoreAnswersUnavailable) {
    FailingStore store;
    GameService service(store, {}, today);
    EXPECT_EQ(service.handle({"POST", "/api/sync", syncRequestText(syncRequest(DEVICE_A, 5, 1))}).status, 503);
    EXPECT_EQ(service.handle({"POST", "/api/hello", R"({"g":"tessmoor","p":"windows","n":0})"}).status, 503);
}

}  // namespace
}  // namespace tessmoor::service
