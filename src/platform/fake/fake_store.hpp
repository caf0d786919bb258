#pragma once

#include <map>

#include "store.hpp"

namespace tessmoor::platform::fake {

// A store in memory whose calls can be made to fail.
class FakeStore : public Store {
public:
    std::map<std::string, std::string, std::less<>> items;
    bool failReads = false;
    bool failWrites = false;

    std::optional<std::string> get(std::string_view key) override;
    bool set(std::string_view key, std::string_view value) override;
    bool remove(std::string_view key) override;
    std::vector<std::string> keys() override;
};

}  // namespace tessmoor::platform::fake
