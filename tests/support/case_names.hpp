#pragma once

#include <gtest/gtest.h>

#include <string>

// Names the cases of a parameterised test by their position: the default
// names print the case's bytes, which differ from run to run, and ctest
// runs each case by its name.
struct CaseNumber {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return "case" + std::to_string(info.index);
    }
};
