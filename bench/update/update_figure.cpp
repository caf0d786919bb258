// Prints how long the desktop program's updater takes from the check to the
// new version running, for a 1 MB package served over HTTPS on loopback:
// manifest, download with its progress messages, the minisign check, the
// executable replaced in place, and the new program started as the desktop
// program starts it once its window has closed. The new program is a real
// one (update_started_marker, padded to 1 MB) that notes the moment it
// runs. Closing the window and the new program's own start-up up to its
// main menu are the desktop's (bench/desktop/figures.mjs).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "update/linux/linux_package_install.hpp"
#include "update/loopback_server.hpp"
#include "update/minisign_signing.hpp"
#include "update/linux/posix_launcher.hpp"
#include "update/updater.hpp"

namespace {

using namespace tessmoor;
using Clock = std::chrono::steady_clock;

constexpr std::size_t PACKAGE_BYTES = 1 << 20;
constexpr int RUNS = 10;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The marker program, then noise that does not compress: the loader reads
// only what the program's headers name.
std::string packageBytes() {
    std::string bytes = fileBytes(STARTED_MARKER);
    if (bytes.size() > PACKAGE_BYTES) throw std::runtime_error("the marker program is larger than the package");
    std::mt19937 random(7);
    while (bytes.size() < PACKAGE_BYTES) bytes += static_cast<char>(random());
    return bytes;
}

// When the started program noted that it runs.
Clock::time_point markedStart(const std::filesystem::path& marker) {
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(marker)) {
        if (Clock::now() > giveUp) throw std::runtime_error("the new program did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Clock::time_point(std::chrono::nanoseconds(std::stoll(fileBytes(marker))));
}

struct Timing {
    double installedMs;  // check to the package in place
    double runningMs;    // check to the new program running
};

update::Updater figureUpdater(const std::string& origin, const std::filesystem::path& executable,
                              const std::filesystem::path& marker, update::HttpsClient& client,
                              std::optional<update::Launch>& launch) {
    return update::Updater({origin + "/linux.json",
                            update::signing_fixture::publicKeySetting(update::signing_fixture::TestKey::Update),
                            "0.2.4",
                            {"linux-x86_64"}},
                           {[&client](const update::HttpsRequest& request, const update::ChunkHandler& onChunk) {
                                return client.get(request, onChunk);
                            },
                            [] { return std::nullopt; },
                            [executable, marker](const update::OfferedUpdate&, std::span<const std::uint8_t> package) {
                                return update::installLinuxPackage(package, executable.string(), {marker.string()});
                            },
                            [&launch](std::optional<update::Launch> started) { launch = std::move(started); }});
}

Timing oneUpdate(const std::string& origin, const std::filesystem::path& executable) {
    const std::filesystem::path marker = executable.parent_path() / "started";
    std::filesystem::remove(marker);
    update::HttpsClient client({testing::testCertificateFile("test-only-ca.pem")});
    std::optional<update::Launch> launch;
    update::Updater updater = figureUpdater(origin, executable, marker, client, launch);
    const Clock::time_point begin = Clock::now();
    const auto info = nlohmann::json::parse(updater.check({}).text);
    const auto installed = updater.downloadAndInstall({{"rid", info["rid"]}, {"onEvent", {{"__channel", 1}}}},
                                                      [](long long, const nlohmann::json&) {});
    if (!installed.succeeded || !launch) throw std::runtime_error("the update failed: " + installed.text);
    const Clock::time_point inPlace = Clock::now();
    // What the desktop program does once its window has closed (main.cpp).
    if (const auto failure = update::PosixLauncher().start(launch->program, launch->arguments))
        throw std::runtime_error(*failure);
    const auto ms = [begin](Clock::time_point end) {
        return std::chrono::duration<double, std::milli>(end - begin).count();
    };
    return {ms(inPlace), ms(markedStart(marker))};
}

std::string manifestFor(const std::string& package, const std::string& packageUrl) {
    const std::string signature = update::signing_fixture::minisignSignatureField(package, {});
    return nlohmann::json{{"version", "0.2.5"},
                          {"platforms", {{"linux-x86_64", {{"url", packageUrl}, {"signature", signature}}}}}}
        .dump();
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

double best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main() {
    const std::string package = packageBytes();
    std::string manifest;
    auto server = testing::testHttpsServer("localhost");
    server->Get("/linux.json", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(manifest, "application/json");
    });
    server->Get("/package", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(package, "application/octet-stream");
    });
    testing::LoopbackServer loopback(std::move(server));
    const std::string origin = loopback.origin("https://localhost");
    manifest = manifestFor(package, origin + "/package");

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessmoor-update-figure";
    std::filesystem::create_directories(folder);
    const std::filesystem::path executable = folder / "tessmoor";
    std::vector<double> installed;
    std::vector<double> running;
    for (int run = 0; run < RUNS; ++run) {
        std::ofstream(executable, std::ios::binary) << "old";
        const Timing timing = oneUpdate(origin, executable);
        installed.push_back(timing.installedMs);
        running.push_back(timing.runningMs);
    }
    std::filesystem::remove_all(folder);
    std::cout << std::fixed << std::setprecision(1) << "update of a 1 MB package over loopback HTTPS (mean / best of "
              << RUNS << ")\n"
              << "  check to the new program running: " << mean(running) << " / " << best(running) << " ms\n"
              << "  of which check to the package in place: " << mean(installed) << " / " << best(installed) << " ms\n";
}
