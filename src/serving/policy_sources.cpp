/*
 * Fills in the content policy's sources, cutting the maker's site and the game service address
 * down to their origins.
 */
#include "serving/policy_sources.hpp"

#include "build_settings.hpp"

namespace tessmoor::shell {

std::string originOf(std::string_view address) {
    const std::size_t schemeEnd = address.find("://");
    // The search starts past "://", whose slashes would otherwise end the origin at "https:". If
    // no delimiter follows, npos keeps the whole address.
    const std::size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    return std::string(address.substr(0, address.find_first_of("/?#", authorityStart)));
}

ContentPolicySources policySourcesFor(std::string_view serviceBase) {
    return ContentPolicySources{
        .extraScriptSources = {},
        .bridgeEndpoint = {},
        .makerSiteOrigin = originOf(MAKER_SITE),
        .gameServiceOrigin = originOf(serviceBase),
    };
}

ContentPolicySources defaultPolicySources() { return policySourcesFor(SERVICE_BASE); }

}  // namespace tessmoor::shell
