#pragma once

#include <string>
#include <string_view>

#include "serving/fixture_table.hpp"

// The small page the serving tests answer from: a skeleton, a content-hashed
// style sheet, an icon and a second page.
namespace tessmoor::testing {

inline constexpr std::string_view FIXTURE_POLICY = "default-src 'self'";
inline const std::string FIXTURE_SKELETON = "<!doctype html><title>tessmoor</title>";
inline const std::string FIXTURE_STYLE = "body{background:#131824}";

inline const FixtureTable& fixturePage() {
    static const FixtureTable table({
        {"/index.html", FIXTURE_SKELETON},
        {"/assets/index-DgsvMjGP.css", FIXTURE_STYLE},
        {"/favicon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
        {"/about.html", "about"},
    });
    return table;
}

}  // namespace tessmoor::testing
