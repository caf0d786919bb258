// The "new version" of the update figure: a real program that, as soon as
// it runs, writes the system's monotonic clock (nanoseconds) to the file
// named by its argument, so that the figure can tell when the restart
// happened. Written beside the file and renamed onto it, so that it is
// never read half written.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    if (argc != 2) return 2;
    const std::string marker = argv[1];
    const std::string written = marker + ".part";
    std::ofstream(written) << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return std::rename(written.c_str(), marker.c_str()) == 0 ? 0 : 1;
}
