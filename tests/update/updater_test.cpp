// The shell's update commands over a scripted service, with packages
// signed by Debian's minisign: what the page gets, what is installed and
// what is started.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "update/minisign_signing.hpp"
#include "update/updater.hpp"

namespace tessmoor::update {
namespace {

using namespace signing_fixture;
using nlohmann::json;

constexpr const char* ENDPOINT = "https://service.pelmora.example/updates/tessmoor/linux.json";
constexpr const char* PACKAGE_URL = "https://service.pelmora.example/updates/tessmoor/tessmoor-0.2.5";
// The literal is split after the hex escape, since a hex escape takes all hex digits that follow
// and would swallow the "E" and "F" of "ELF". The text is 20 bytes long, the content length that
// the progress test expects.
const std::string PACKAGE =
    "\x7f"
    "ELF the new program";

// The version is written with a leading "v", while the check is expected to report "0.2.5" without
// it. The signature travels here, beside the package's address, and not with the package.
std::string manifest(const std::string& signature) {
    return json{{"version", "v0.2.5"},
                {"notes", "Faster boards"},
                {"platforms", {{"linux-x86_64", {{"url", PACKAGE_URL}, {"signature", signature}}}}}}
        .dump();
}

// The size is read before the body is moved from, which holds because a braced list is evaluated
// from left to right. The empty second part means that no transport failure occurred; an offline
// case gives no response and puts its text there.
HttpsResult answer(long status, std::string reason, std::string body) {
    return {HttpsResponse{{status, std::move(reason), body.size()}, std::move(body)}, {}};
}

// A service whose answers the test scripts, and a program that records
// what it installs and starts.
struct Scene {
    std::vector<HttpsRequest> requests;
    // Signs PACKAGE with the fixture's default options, so a scene that changes nothing offers an
    // update that verifies.
    HttpsResult manifestAnswer = answer(200, "OK", manifest(minisignSignatureField(PACKAGE, {})));
    HttpsResult packageAnswer = answer(200, "OK", PACKAGE);
    // Left empty, it lets the check go on to the service. With a text in it, the check fails with
    // that text and makes no request.
    std::optional<std::string> cannotUpdate;
    std::vector<std::string> installed;
    std::vector<std::optional<Launch>> started;
    std::vector<std::string> events;

    // The callbacks capture this scene's address, so a Scene must stay where it was built and not
    // be copied or moved. The updater is declared last, so the members its callbacks use are built
    // before it and destroyed after it.
    Updater updater{{ENDPOINT, publicKeySetting(TestKey::Update), "0.2.4", {"linux-x86_64"}},
                    {[this](const HttpsRequest& request, const ChunkHandler& onChunk) {
                         // Recorded before the answer is chosen, so requests that end in a failure
                         // are counted too.
                         requests.push_back(request);
                         // An address other than ENDPOINT gets the package answer; a wrong package
                         // address would therefore show up in the recorded requests, not in the
                         // answer.
                         const HttpsResult& result = request.url == ENDPOINT ? manifestAnswer : packageAnswer;
                         // The handler may be empty, and an offline answer has no body to hand
                         // out. The status is not looked at: the body of a 404 is handed out in
                         // pieces too, so the updater itself must keep quiet about it.
                         if (onChunk && result.response) {
                             const std::string& body = result.response->body;
                             // The last piece holds what is left: 20 bytes arrive as 8, 8 and 4.
                             // An empty body gives no piece at all.
                             for (std::size_t at = 0; at < body.size(); at += 8)
                                 onChunk(result.response->head, std::string_view(body).substr(at, 8));
                         }
                         return result;
                     },
                     [this] { return cannotUpdate; },
                     [this](const OfferedUpdate&, std::span<const std::uint8_t> package) {
                         installed.emplace_back(package.begin(), package.end());
                         // A fixed launch, so that a test can recognize it when it comes back
                         // through the start callback.
                         return OrFailure<Launch>::success({"/opt/tessmoor/tessmoor", {"--level", "3"}});
                     },
                     [this](std::optional<Launch> launch) { started.push_back(std::move(launch)); }}};

    shell::ChannelSender recordEvents() {
        return [this](long long channel, const json& message) {
            // The channel number goes in front of the message, so a comparison also covers where
            // the message was sent. The JSON library writes an object's keys in sorted order,
            // which is why "data" stands before "event" in the expected texts.
            events.push_back(std::to_string(channel) + " " + message.dump());
        };
    }

    json check() {
        const shell::CommandOutcome outcome = updater.check(json::object());
        // A success text is parsed as JSON, a failure text is wrapped as a JSON string. Both can
        // then be compared with one expected value, where null means that there is no update.
        return outcome.succeeded ? json::parse(outcome.text) : json(outcome.text);
    }
};

TEST(Updater, TheCheckOffersANewerVersionUnderAHandle) {
    Scene scene;
    const json info = scene.check();
    // Stops here if the check failed, since info would then be a string and looking up a key in it
    // would throw.
    ASSERT_TRUE(info.is_object()) << info;
    EXPECT_EQ(info["version"], "0.2.5");
    EXPECT_EQ(info["currentVersion"], "0.2.4");
    EXPECT_EQ(info["body"], "Faster boards");
    EXPECT_TRUE(info["date"].is_null());
    EXPECT_TRUE(info["rid"].is_number_unsigned());
    ASSERT_EQ(scene.requests.size(), 1u);
    EXPECT_EQ(scene.requests[0].defaultAccept, "application/json");
}

TEST(Updater, TheCheckAnswersNothingOrFailsWithTheTextThePageKeeps) {
    const struct {
        const char* name;
        HttpsResult manifestAnswer;
        std::optional<std::string> cannotUpdate;
        // Null for a check that succeeds without an update, a string for the text of a failure.
        json expected;
    } cases[] = {
        {"no update", answer(204, "No Content", ""), std::nullopt, nullptr},
        {"not found", answer(404, "Not Found", "missing"), std::nullopt,
         "Could not fetch a valid release JSON from the remote"},
        {"offline", {std::nullopt, "Could not connect to server"}, std::nullopt, "Could not connect to server"},
        {"managed elsewhere", answer(204, "No Content", ""), "Updates are managed elsewhere",
         "Updates are managed elsewhere"},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so the count of requests starts at zero.
        Scene scene;
        scene.manifestAnswer = c.manifestAnswer;
        scene.cannotUpdate = c.cannotUpdate;
        EXPECT_EQ(scene.check(), c.expected) << c.name;
        // The refusal must come before the network is used: none of the managed case's requests
        // may go out, while the other cases make exactly one.
        EXPECT_EQ(scene.requests.size(), c.cannotUpdate ? 0u : 1u) << c.name << ": requests made";
    }
}

TEST(Updater, ADownloadReportsItsProgressThenTheVerifiedPackageIsInstalledAndStarted) {
    Scene scene;
    const json info = scene.check();
    // The channel number 4 comes back as the first character of the recorded events.
    const json arguments = {{"rid", info["rid"]}, {"onEvent", {{"__channel", 4}}}};
    const shell::CommandOutcome outcome = scene.updater.downloadAndInstall(arguments, scene.recordEvents());
    ASSERT_TRUE(outcome.succeeded) << outcome.text;
    EXPECT_EQ(scene.requests.back().url, PACKAGE_URL);
    EXPECT_EQ(scene.requests.back().defaultAccept, "application/octet-stream");
    // One start with the length from the response head, one progress message for each piece with
    // that piece's own length, not a running total, and one finish: 8 + 8 + 4 = 20.
    const std::vector<std::string> events = {
        R"(4 {"data":{"contentLength":20},"event":"Started"})",
        R"(4 {"data":{"chunkLength":8},"event":"Progress"})",
        R"(4 {"data":{"chunkLength":8},"event":"Progress"})",
        R"(4 {"data":{"chunkLength":4},"event":"Progress"})",
        R"(4 {"event":"Finished"})",
    };
    EXPECT_EQ(scene.events, events);
    EXPECT_EQ(scene.installed, std::vector<std::string>{PACKAGE});
    // Must hold before the first element is read below.
    ASSERT_EQ(scene.started.size(), 1u);
    EXPECT_EQ(scene.started[0], (Launch{"/opt/tessmoor/tessmoor", {"--level", "3"}}));
}

TEST(Updater, NothingIsInstalledWhenTheDownloadOrItsSignatureFails) {
    const struct {
        const char* name;
        // Put into the manifest, not into the package answer, so each case can pair any signature
        // with any package.
        std::string signature;
        HttpsResult packageAnswer;
        std::string failure;
    } cases[] = {
        {"another key",
         minisignSignatureField(
             PACKAGE, {.form = SignatureForm::Prehashed, .trustedComment = std::nullopt, .key = TestKey::Other}),
         answer(200, "OK", PACKAGE), "The signature was created with a different key than the one provided"},
        {"a changed byte", minisignSignatureField(PACKAGE, {}), answer(200, "OK", PACKAGE + "!"),
         "The signature verification failed"},
        {"signed for another version",
         minisignSignatureField(
             PACKAGE, {.form = SignatureForm::Legacy, .trustedComment = "version:0.2.6", .key = TestKey::Update}),
         answer(200, "OK", PACKAGE),
         "The update was signed for version 0.2.6 but the update endpoint announced version 0.2.5. The endpoint "
         "response may have been tampered with to force installing a different release."},
        {"not found", minisignSignatureField(PACKAGE, {}), answer(404, "Not Found", ""),
         "Download request failed with status: 404 Not Found"},
        {"offline", minisignSignatureField(PACKAGE, {}), {std::nullopt, "Connection reset"}, "Connection reset"},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.manifestAnswer = answer(200, "OK", manifest(c.signature));
        scene.packageAnswer = c.packageAnswer;
        const json info = scene.check();
        // No channel is given here, and the download still runs far enough to meet the failure
        // under test.
        const shell::CommandOutcome outcome =
            scene.updater.downloadAndInstall({{"rid", info["rid"]}}, scene.recordEvents());
        EXPECT_FALSE(outcome.succeeded) << c.name;
        // The exact text tells which step refused. In the version case the key and the bytes are
        // right, so the version 0.2.6 in the signed comment is the one thing that differs from the
        // announced 0.2.5.
        EXPECT_EQ(outcome.text, c.failure) << c.name;
        EXPECT_TRUE(scene.installed.empty()) << c.name;
        EXPECT_TRUE(scene.started.empty()) << c.name;
    }
}

// The bodies here are not empty, so the scene does hand out pieces: the 23 bytes of the first one
// come as 8, 8 and 7. Not even a start message may reach the page.
TEST(Updater, AnErrorAnswerSendsNoProgressWhateverItsBody) {
    const struct {
        HttpsResult packageAnswer;
        std::string failure;
    } cases[] = {
        {answer(404, "Not Found", "no package of that name"), "Download request failed with status: 404 Not Found"},
        {answer(503, "Service Unavailable", "<html>back soon</html>"),
         "Download request failed with status: 503 Service Unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        Scene scene;
        scene.packageAnswer = c.packageAnswer;
        const json arguments = {{"rid", scene.check()["rid"]}, {"onEvent", {{"__channel", 4}}}};
        const shell::CommandOutcome outcome = scene.updater.downloadAndInstall(arguments, scene.recordEvents());
        EXPECT_EQ(outcome.text, c.failure);
        EXPECT_EQ(scene.events, std::vector<std::string>{});
    }
}

TEST(Updater, DownloadAndInstallInTwoStepsAndReleasingHandles) {
    Scene scene;
    const json rid = scene.check()["rid"];
    // 999 is not the handle that the check gave, so the command must fail and leave the real
    // handle usable for the steps below.
    EXPECT_FALSE(scene.updater.downloadAndInstall({{"rid", 999}}, scene.recordEvents()).succeeded);
    const shell::CommandOutcome downloaded = scene.updater.download({{"rid", rid}}, scene.recordEvents());
    ASSERT_TRUE(downloaded.succeeded) << downloaded.text;
    // Downloading alone must not install; the bytes wait under a handle of their own.
    EXPECT_TRUE(scene.installed.empty());
    // The text of the download's outcome is the handle of the bytes, and install needs it together
    // with the update's handle.
    const json installArguments = {
        {"updateRid", rid}, {"bytesRid", json::parse(downloaded.text)}, {"restartAfterInstall", false}};
    ASSERT_TRUE(scene.updater.install(installArguments).succeeded);
    EXPECT_EQ(scene.installed, std::vector<std::string>{PACKAGE});
    // Without a restart the start callback is still called once, with no launch in it.
    EXPECT_EQ(scene.started, std::vector<std::optional<Launch>>{std::nullopt});
    // The update's handle outlives the installation. Closing it releases it, so a second close
    // finds nothing and fails.
    EXPECT_TRUE(scene.updater.close({{"rid", rid}}).succeeded);
    EXPECT_FALSE(scene.updater.close({{"rid", rid}}).succeeded);
}

}  // namespace
}  // namespace tessmoor::update
