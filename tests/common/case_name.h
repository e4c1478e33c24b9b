#pragma once
#include <gtest/gtest.h>
#include <string>

// The test name of a case that carries its own `name` (a valid identifier),
// for INSTANTIATE_TEST_SUITE_P. With a PrintTo for the case that prints the
// name too, test lists stay the same from build to build: gtest would
// otherwise show the case's bytes, pointers included.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};
