// Packs the page into a C++ source: content-hashed names for the files that
// need them, references rewritten, every file brotli-compressed.
//
//   pack-assets OUTPUT.cpp [--hash] /served/path=source-file ...
//
// --hash marks the next file as one served under a content-hashed name.
#include <fstream>
#include <iostream>
#include <sstream>

#include "page_packing.hpp"

namespace {

using tessmoor::packing::PageFile;

std::string readFile(const std::string& name) {
    // Binary mode keeps the bytes exact, with no translation of line ends.
    std::ifstream in(name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + name);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

PageFile pageFile(const std::string& argument, bool hashed) {
    // The cut is at the first "=", so a source name may contain one but a served path may not:
    // "/a.js=out/b=1.js" gives "/a.js" and "out/b=1.js".
    const std::size_t eq = argument.find('=');
    if (eq == std::string::npos || argument.empty() || argument[0] != '/')
        throw std::runtime_error("expected /served/path=source-file, got \"" + argument + "\"");
    return {argument.substr(0, eq), readFile(argument.substr(eq + 1)), hashed};
}

// An unchanged output keeps its modification time, so a build that goes by timestamps need not
// compile it again. A file that cannot be read counts as changed.
void writeIfChanged(const std::string& name, const std::string& text) {
    try {
        if (readFile(name) == text) return;
    } catch (const std::runtime_error&) {
    }
    std::ofstream out(name, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + name);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 3) throw std::runtime_error("usage: pack-assets OUTPUT.cpp [--hash] /served/path=source-file ...");
        std::vector<PageFile> files;
        bool hashNext = false;
        for (int i = 2; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument == "--hash") {
                hashNext = true;
                continue;
            }
            files.push_back(pageFile(argument, hashNext));
            // The mark holds for one file: after "--hash /a.js=a.js /b.js=b.js" just /a.js is
            // hashed.
            hashNext = false;
        }
        // Has to run before the table is made, which needs the final paths and the rewritten
        // references.
        tessmoor::packing::nameByContent(files);
        writeIfChanged(argv[1], tessmoor::packing::assetTableSource(files));
        for (const PageFile& f : files) std::cout << f.path << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pack-assets: " << error.what() << '\n';
        return 2;
    }
}
