/*
 * Runs registersOfflineWorker over a table of page protocols and host names and compares each
 * answer with the one its row expects. gtest hands the rows of the Origins list one by one to the
 * single TEST_P body, so a further origin is covered by adding a row, not a test. PrintTo and the
 * index-based case names serve the test report and have no part in the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "offline_worker.hpp"

using tessmoor::app::registersOfflineWorker;

namespace {

struct WorkerCase {
    // Written with its colon, as a page's location gives it; the messages add the two slashes.
    // Both views point at string literals, which outlive the stored parameters; a view of a
    // temporary string would dangle.
    std::string_view protocol;
    std::string_view hostName;
    bool registers;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const WorkerCase& c, std::ostream* out) { *out << c.protocol << "//" << c.hostName; }

class OfflineWorkerTest : public testing::TestWithParam<WorkerCase> {};

TEST_P(OfflineWorkerTest, RegistersOnlyOverHttpsFromARealHost) {
    const WorkerCase& c = GetParam();
    EXPECT_EQ(registersOfflineWorker(c.protocol, c.hostName), c.registers) << c.protocol << "//" << c.hostName;
}

INSTANTIATE_TEST_SUITE_P(Origins, OfflineWorkerTest,
                         testing::Values(
                             // Over HTTPS from a real host.
                             WorkerCase{"https:", "play.pelmora.example", true},
                             WorkerCase{"https:", "localhost.pelmora.example", false},  // begins like a loopback name
                             WorkerCase{"https:", "mylocalhost.example", true}, WorkerCase{"https:", "128.0.0.1", true},
                             WorkerCase{"https:", "[2001:db8::1]", true},
                             // Loopback hosts, over HTTPS too.
                             WorkerCase{"https:", "localhost", false}, WorkerCase{"https:", "127.0.0.1", false},
                             WorkerCase{"https:", "127.1.2.3", false}, WorkerCase{"https:", "[::1]", false},
                             WorkerCase{"https:", "tessmoor.localhost", false},
                             // Anything but HTTPS, the desktop program's own scheme included.
                             WorkerCase{"http:", "play.pelmora.example", false},
                             WorkerCase{"http:", "localhost", false}, WorkerCase{"http:", "127.0.0.1", false},
                             WorkerCase{"http:", "[::1]", false}, WorkerCase{"http:", "tessmoor.localhost", false},
                             WorkerCase{"tessmoor:", "tessmoor.localhost", false}, WorkerCase{"file:", "", false}),
                         [](const testing::TestParamInfo<WorkerCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

}  // namespace
