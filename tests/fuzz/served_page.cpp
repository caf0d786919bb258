/*
 * Builds one small page table in memory on the first call and hands every caller the same constant
 * object; the binary entries pass their lengths because they hold zero bytes that would otherwise
 * end them.
 */
#include "served_page.hpp"

namespace tessmoor::fuzzing {

const testing::FixtureTable& servedPage() {
    static const testing::FixtureTable page({
        {"/index.html", "<!doctype html><title>tessmoor</title>"},
        {"/about.html", "<p>about</p>"},
        {"/help/index.html", "<html><p>help</p></html>"},
        {"/assets/index-DgsvMjGP.js", "import './index-Bq1Xw8rT.wasm';"},
        {"/assets/index-C4p2KqZs.css", "body{background:#131824}"},
        {"/assets/fredoka-600-Ab12Cd34.woff2", std::string("wOF2\0\1\0\0", 8)},
        {"/icon-192.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"/manifest.webmanifest", "{\"name\":\"tessmoor\"}"},
    });
    return page;
}

}  // namespace tessmoor::fuzzing
