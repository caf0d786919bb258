#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessmoor::platform {

// The page's persistent key-value store of texts. Every call may fail:
// a failed read gives no value, a failed write or removal gives false.
class Store {
public:
    virtual ~Store() = default;
    virtual std::optional<std::string> get(std::string_view key) = 0;
    virtual bool set(std::string_view key, std::string_view value) = 0;
    virtual bool remove(std::string_view key) = 0;
    virtual std::vector<std::string> keys() = 0;
};

}  // namespace tessmoor::platform
