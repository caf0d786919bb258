/*
 * Keeps text entries in the browser's localStorage through small script functions that catch
 * whatever storage throws and answer 0 instead. A lookup hands back null or a string allocated on
 * the compiled side's heap, which takeText copies and frees, so each such pointer must pass
 * through it exactly once. Keys and values are first copied into a std::string, because the script
 * reads up to a terminating zero, which a string_view need not have.
 */
#include "web/web_store.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

// Storage can throw (private modes, quotas, blocked cookies); the catch must
// happen on the script side, before the failure reaches compiled code.
// clang-format off
EM_JS(char*, tessmoor_store_get, (const char* key), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        // Compared with null, not tested for truth: a stored empty text comes back as an allocated
        // empty string, not as a missing key.
        return value === null ? 0 : allocateUTF8(value);
    } catch (e) {
        return 0;
    }
});

EM_JS(int, tessmoor_store_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, tessmoor_store_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, tessmoor_store_length, (), {
    try {
        return window.localStorage.length;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, tessmoor_store_key, (int index), {
    try {
        const key = window.localStorage.key(index);
        return key === null ? 0 : allocateUTF8(key);
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace tessmoor::platform::web {

namespace {

std::optional<std::string> takeText(char* text) {
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

std::optional<std::string> WebStore::get(std::string_view key) {
    return takeText(tessmoor_store_get(std::string(key).c_str()));
}

bool WebStore::set(std::string_view key, std::string_view value) {
    // Both temporaries live until the call has returned, so the pointers stay valid while the
    // script reads them.
    return tessmoor_store_set(std::string(key).c_str(), std::string(value).c_str()) != 0;
}

bool WebStore::remove(std::string_view key) { return tessmoor_store_remove(std::string(key).c_str()) != 0; }

std::vector<std::string> WebStore::keys() {
    std::vector<std::string> out;
    const int count = tessmoor_store_length();
    // An index that yields no key is skipped, so the result can be shorter than count.
    for (int i = 0; i < count; ++i)
        if (std::optional<std::string> key = takeText(tessmoor_store_key(i))) out.push_back(std::move(*key));
    return out;
}

}  // namespace tessmoor::platform::web
