// Serves the packed page on the loopback address over plain HTTP, with the
// same answers the desktop shell gives its web view, so browsers and the
// browser tests can load it.
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "asset_table.hpp"
#include "content_policy.hpp"
#include "http_server.hpp"
#include "page_serving.hpp"
#include "policy_sources.hpp"
#include "serve_arguments.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto port = tessmoor::serve::parsePort(args);
    if (!port) {
        std::cerr << "tessmoor-serve: bad arguments\n" << tessmoor::serve::USAGE;
        return 2;
    }

    const std::string policy = tessmoor::shell::contentPolicyText(tessmoor::shell::defaultPolicySources());
    try {
        tessmoor::http::HttpServer server(*port, [policy](std::string_view target) {
            return tessmoor::shell::serve(tessmoor::shell::pageAssets(), target, policy);
        });
        std::cout << "tessmoor-serve: http://127.0.0.1:" << server.port() << "/" << std::endl;
        server.run();
    } catch (const std::system_error& error) {
        std::cerr << "tessmoor-serve: " << error.what() << '\n';
        return 1;
    }
}
