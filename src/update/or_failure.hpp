#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tessmoor::update {

// A result, or the reason there is none, worded for the page's outcome word.
template <typename Value>
struct OrFailure {
    std::optional<Value> value;  // nothing on failure
    std::string failure;         // why there is no value

    static OrFailure success(Value v) { return {std::move(v), {}}; }
    static OrFailure failed(std::string reason) { return {std::nullopt, std::move(reason)}; }
};

// Why an operation failed, or nothing when it did what it should.
using MaybeFailure = std::optional<std::string>;

}  // namespace tessmoor::update
