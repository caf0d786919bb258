// Serves the packed page (the browser build's origin) and the game service
// over HTTP or HTTPS, with the same page answers the desktop shell gives its
// web view.
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include <httplib.h>

#include "common/standard_options.hpp"
#include "serving/asset_table.hpp"
#include "serving/content_policy.hpp"
#include "server/admin_listener.hpp"
#include "server/guarded_server.hpp"
#include "meta/seasons_file_json.hpp"
#include "serving/policy_sources.hpp"
#include "server/serve_arguments.hpp"
#include "server/serve_routes.hpp"
#include "server/serve_rules.hpp"
#include "server/service_metrics.hpp"
#include "server/stop_signals.hpp"
#include "service/game_service.hpp"
#include "service/memory_account_store.hpp"
#include "service/postgres_account_store.hpp"
#include "service/sqlite_account_store.hpp"
#include "version.hpp"

namespace {

using namespace tessmoor;

// Returned not just for a command line that does not parse, but also for a season calendar,
// updates folder or certificate that turns out to be unusable.
constexpr int BAD_ARGUMENTS = USAGE_STATUS;

constexpr ProgramText PROGRAM{.name = "tessmoor-serve", .version = VERSION, .usage = serve::USAGE};

// httplib's server, with its request processing open to the guarded
// connections.
template <typename Base>
class RoutedServer final : public Base {
public:
    using Base::Base;
    using httplib::Server::process_request;
};

// Nothing means the file could not be read. An empty file gives an empty string, since the failed
// insertion marks `text` and not `in`.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

// The season calendar's text, read and checked; nothing, and the reason in
// `problem`, when it will not do.
std::optional<std::string> seasonsText(const std::filesystem::path& file, std::string& problem) {
    auto text = readFile(file);
    if (!text) {
        problem = "cannot read the season calendar " + file.string();
    } else if (!meta::isValidSeasonsFile(stored_json::parse(*text))) {
        problem = file.string() + " is not a valid season calendar";
        // The text was read but is no good; clearing it lets main test for both kinds of failure
        // in one way.
        text.reset();
    }
    return text;
}

// UTC makes the day change at the same moment wherever the server runs. gmtime_r fills a struct of
// the caller's, so concurrent calls do not share a result, and the 10 characters of "2024-05-01"
// fit the buffer with their terminator.
std::string utcDay() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

// Where the command line keeps the accounts: PostgreSQL, a SQLite file in
// the data folder, or memory. Throws std::runtime_error when the storage
// cannot be opened.
std::unique_ptr<service::AccountStore> openStore(const serve::ServeOptions& options) {
    // The order of the tests sets the priority: a database wins over a data folder when both are
    // given.
    if (options.database)
        return std::make_unique<service::PostgresAccountStore>(
            service::PostgresSettings{*options.database, options.databasePool});
    if (options.dataFolder)
        return std::make_unique<service::SqliteAccountStore>(*options.dataFolder, options.dataLimit);
    return std::make_unique<service::MemoryAccountStore>();
}

// Hands the status back so that a caller can report and leave in one statement.
int fail(std::string_view message, int status) {
    std::cerr << "tessmoor-serve: " << message << '\n';
    return status;
}

// After SIGTERM, the requests in flight get this long to finish.
constexpr std::chrono::seconds STOP_GRACE{9};

std::string addressText(const std::string& host, std::uint16_t port) {
    const bool ipv6 = host.find(':') != std::string::npos && !host.starts_with('[');
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// The part HTTP and HTTPS have in common: it installs the routes, opens the port, starts the admin
// listener if asked, announces the addresses and then blocks in run(). `tls` is null for plain
// HTTP. The routes keep references to `store` and `game`, so both must outlive the serving.
template <typename Server>
int serveWith(Server& http, SSL_CTX* tls, const serve::ServeOptions& options, service::AccountStore& store,
              service::GameService& game, serve::StopSignals& signals) {
    const std::string policy = shell::contentPolicyText(shell::defaultPolicySources());
    // Locals are destroyed in reverse order, so declaring the metrics first keeps them alive for
    // `server` and `admin`, whose callbacks lead to them.
    serve::ServiceMetrics metrics;
    serve::installRoutes(
        http, {.page = shell::pageAssets(),
               .contentPolicy = policy,
               .loopbackOnly = serve::isLoopbackAddress(options.host),
               .serviceRoute = [](std::string_view path) { return service::GameService::routePattern(path); },
               .answerService = [&game](const service::ServiceRequest& request) { return game.handle(request); },
               .storeAnswers = [&store] { return store.answers(); },
               .answered =
                   [&metrics](const serve::RequestOutcome& outcome) {
                       metrics.record(outcome);
                       serve::logAccess(outcome);
                   }});
    // One set of limits feeds both httplib and the guarded server, so the two cannot drift apart.
    const serve::ServerLimits limits;
    http.set_keep_alive_max_count(limits.requestsPerConnection);
    // The cast drops fractions: an idle time of 1500 ms would become 1 second.
    http.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.idleTime).count());
    // `http` does not listen here. The guarded server passes in a stream, and httplib handles the
    // request on it through process_request, which RoutedServer makes public.
    serve::GuardedServer server(
        [&http](httplib::Stream& stream, bool close, bool& closed,
                const std::function<void(httplib::Request&)>& setup) {
            return http.process_request(stream, close, closed, [&setup](httplib::Request& req) {
                // The caller's setup goes first, so takeOverEncoding works on the request as that
                // setup left it.
                setup(req);
                serve::takeOverEncoding(req);
            });
        },
        tls, limits);
    // The returned port is the one announced below, because options.port may be 0 to have a free
    // one picked.
    const std::uint16_t port = server.listen(options.host, options.port);
    // Declared outside the "if" so that it lives until run() returns, and after `server` so that
    // it is destroyed first, as its callback asks `server` for figures.
    std::unique_ptr<serve::AdminListener> admin;
    if (options.admin) {
        admin = std::make_unique<serve::AdminListener>(
            [&] { return metrics.exposition(server.openConnections(), server.requestsInFlight(), store.figures()); });
        const std::uint16_t adminPort = admin->start(*options.admin);
        std::cout << "tessmoor-serve: admin http://" << addressText(options.admin->host, adminPort) << "/metrics"
                  << std::endl;
    }
    // Printed once listen() has returned. std::endl flushes, so a program reading the address
    // through a pipe gets it before run() blocks.
    std::cout << "tessmoor-serve: " << (tls != nullptr ? "https" : "http") << "://" << addressText(options.host, port)
              << "/" << std::endl;
    // Must come before run(), which holds this thread until the server has stopped.
    signals.watch([&server] { server.stop(); }, STOP_GRACE);
    server.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Standard options are answered before the rest is parsed, so they work even when the
    // remaining arguments are wrong or the environment is not set up.
    if (!args.empty()) {
        if (const auto answer = standardAnswer(PROGRAM, args.front())) {
            std::cout << *answer;
            return 0;
        }
    }
    const char* databaseUrl = std::getenv("TESSMOOR_DATABASE_URL");
    // A null pointer must not become a string_view, so an unset variable is passed as nothing; one
    // that is set but empty is passed as empty text.
    const auto parsed = serve::parseArguments(
        args, databaseUrl != nullptr ? std::optional<std::string_view>(databaseUrl) : std::nullopt);
    if (const auto* error = std::get_if<serve::ArgumentError>(&parsed)) {
        std::cerr << usageProblem(PROGRAM.name, error->message);
        return BAD_ARGUMENTS;
    }
    // Refers into `parsed`, which lives until main returns, so the options can be handed on by
    // reference.
    const auto& options = std::get<serve::ServeOptions>(parsed);
    std::signal(SIGPIPE, SIG_IGN);  // a client that goes away fails a write, not the program
    serve::StopSignals signals;     // before any thread starts

    service::ServiceOptions serviceOptions;
    if (options.seasonsFile) {
        std::string problem;
        serviceOptions.seasonsText = seasonsText(*options.seasonsFile, problem);
        if (!serviceOptions.seasonsText) return fail(problem, BAD_ARGUMENTS);
    }
    if (options.updatesFolder) {
        std::error_code error;
        // This runs outside the try block below. The overload with an error code answers false for
        // a missing or unreadable path where the other one might throw.
        if (!std::filesystem::is_directory(*options.updatesFolder, error)) {
            return fail(options.updatesFolder->string() + " is not a folder", BAD_ARGUMENTS);
        }
        serviceOptions.updatesFolder = *options.updatesFolder;
    }

    try {
        const std::unique_ptr<service::AccountStore> store = openStore(options);
        // The game works on the store, which is declared first and therefore destroyed last.
        // utcDay is passed as a function, not as a value, so the day can be read anew while the
        // server runs. serviceOptions is moved from and not to be used after this.
        service::GameService game(*store, std::move(serviceOptions), utcDay);

        if (options.certificate) {
            // The private key is read whenever a certificate is set, so parseArguments has to
            // deliver the two together.
            RoutedServer<httplib::SSLServer> https(options.certificate->c_str(), options.privateKey->c_str());
            // httplib's constructor does not throw for a bad certificate or key but leaves the
            // server invalid, so this has to be asked before the TLS context is used.
            if (!https.is_valid()) {
                return fail("cannot use the certificate " + options.certificate->string() + " with the key " +
                                options.privateKey->string(),
                            BAD_ARGUMENTS);
            }
            return serveWith(https, https.ssl_context(), options, *store, game, signals);
        }
        RoutedServer<httplib::Server> http;
        // The null context selects plain HTTP and the "http" in the announced address.
        return serveWith(http, nullptr, options, *store, game, signals);
    } catch (const std::system_error& error) {
        return fail(error.what(), 1);
    } catch (const std::exception& error) {
        // Storage that cannot be opened ends up in one of these two handlers, with its message on
        // standard error and status 1.
        return fail(error.what(), 1);
    }
}
