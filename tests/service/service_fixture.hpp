#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/stored_json.hpp"
#include "service/sync_protocol.hpp"

// Requests and folders the game service's tests share.
namespace tessmoor::service::testing_fixture {

// One key of each form, and two devices.
inline const std::string KEY_PK = "pk_0123456789abcdefghjk";
inline const std::string KEY_PP = "pp_abcdefghijklmnopqrstuvwx";
inline const std::string DEVICE_A = "devicealpha1";
inline const std::string DEVICE_B = "devicebravo2";

// A device's request for KEY_PK in the game "tessmoor".
inline SyncRequest syncRequest(const std::string& device, long long delta, long long seq) {
    SyncRequest request;
    request.game = "tessmoor";
    request.delta = delta;
    request.seq = seq;
    request.player = KEY_PK;
    request.device = device;
    return request;
}

// The JSON text of `request` with one field replaced (or removed, for a
// discarded value).
inline std::string withField(const SyncRequest& request, const char* name, const stored_json::Json& value) {
    stored_json::Json body = stored_json::parse(syncRequestText(request));
    if (value.is_discarded())
        body.erase(name);
    else
        body[name] = value;
    return stored_json::dump(body);
}

// A fresh empty folder for one test, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("service-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '-';
        path_ = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tessmoor::service::testing_fixture
