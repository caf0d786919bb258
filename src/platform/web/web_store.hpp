#pragma once

#include "store.hpp"

namespace tessmoor::platform::web {

// localStorage; a browser that refuses storage makes every call fail.
class WebStore : public Store {
public:
    std::optional<std::string> get(std::string_view key) override;
    bool set(std::string_view key, std::string_view value) override;
    bool remove(std::string_view key) override;
    std::vector<std::string> keys() override;
};

}  // namespace tessmoor::platform::web
