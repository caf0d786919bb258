#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "serving/asset_table.hpp"

namespace tessmoor::shell {

// Answers the web view's requests of the page origin from the asset table,
// with `contentPolicy` on the page skeleton. Lives as long as the web
// context it is registered with.
class PageScheme {
public:
    PageScheme(AssetTable table, std::string contentPolicy);

    // Registers the origin's scheme with `context` and lets its pages load
    // module scripts and fetch their own files.
    void registerWith(WebKitWebContext* context);

private:
    static void answer(WebKitURISchemeRequest* request, gpointer self);
    void answer(WebKitURISchemeRequest* request) const;

    AssetTable table_;
    std::string contentPolicy_;
};

}  // namespace tessmoor::shell
