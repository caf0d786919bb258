// Prints how long the desktop program's updater takes from the check to
// the moment it would start the new version, for a 1 MB package served over
// HTTPS on loopback: manifest, download with its progress messages, the
// minisign check and the executable replaced in place. The new program's
// own start is the desktop's (see the desktop update test's timings).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "update/loopback_server.hpp"
#include "update/minisign_signing.hpp"
#include "update/updater.hpp"
#include "update/linux_package_install.hpp"

namespace {

using namespace tessmoor;
using Clock = std::chrono::steady_clock;

constexpr std::size_t PACKAGE_BYTES = 1 << 20;
constexpr int RUNS = 10;

// An executable's leading bytes, then noise that does not compress.
std::string packageBytes() {
    std::string bytes =
        "\x7f"
        "ELF";
    std::mt19937 random(7);
    while (bytes.size() < PACKAGE_BYTES) bytes += static_cast<char>(random());
    return bytes;
}

double oneUpdate(const std::string& origin, const std::filesystem::path& executable) {
    std::optional<Clock::time_point> started;
    update::HttpsClient client({testing::testCertificateFile("test-only-ca.pem")});
    update::Updater updater({origin + "/linux.json",
                             update::signing_fixture::publicKeySetting(update::signing_fixture::TestKey::Update),
                             "0.2.4",
                             {"linux-x86_64"}},
                            {[&](const update::HttpsRequest& request, const update::ChunkHandler& onChunk) {
                                 return client.get(request, onChunk);
                             },
                             [] { return std::nullopt; },
                             [&](const update::OfferedUpdate&, std::span<const std::uint8_t> package) {
                                 return update::installLinuxPackage(package, executable.string(), {});
                             },
                             [&](std::optional<update::Launch>) { started = Clock::now(); }});
    const Clock::time_point begin = Clock::now();
    const auto info = nlohmann::json::parse(updater.check({}).text);
    const auto installed = updater.downloadAndInstall({{"rid", info["rid"]}, {"onEvent", {{"__channel", 1}}}},
                                                      [](long long, const nlohmann::json&) {});
    if (!installed.succeeded || !started) throw std::runtime_error("the update failed: " + installed.text);
    return std::chrono::duration<double, std::milli>(*started - begin).count();
}

}  // namespace

int main() {
    const std::string package = packageBytes();
    const std::string manifest =
        nlohmann::json{
            {"version", "0.2.5"},
            {"platforms",
             {{"linux-x86_64",
               {{"url", "PACKAGE_URL"}, {"signature", update::signing_fixture::minisignSignatureField(package, {})}}}}}}
            .dump();
    auto server = testing::testHttpsServer("localhost");
    std::string served = manifest;
    server->Get("/linux.json", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(served, "application/json");
    });
    server->Get("/package", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(package, "application/octet-stream");
    });
    testing::LoopbackServer loopback(std::move(server));
    const std::string origin = loopback.origin("https://localhost");
    served.replace(served.find("PACKAGE_URL"), 11, origin + "/package");

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessmoor-update-figure";
    std::filesystem::create_directories(folder);
    const std::filesystem::path executable = folder / "tessmoor";
    double total = 0;
    double best = 1e9;
    for (int run = 0; run < RUNS; ++run) {
        std::ofstream(executable, std::ios::binary) << "old";
        const double ms = oneUpdate(origin, executable);
        total += ms;
        best = std::min(best, ms);
    }
    std::filesystem::remove_all(folder);
    std::cout << "update of a 1 MB package over loopback HTTPS, check to start (mean / best of " << RUNS
              << "): " << total / RUNS << " / " << best << " ms\n";
}
