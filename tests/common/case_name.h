// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>
#include <cctype>
#include <string>
#include <string_view>

// A readable name for one case of a parameterized test, made from words that
// describe it: letters and digits stay, every run of other characters becomes
// one '_' (the only other character a test name may hold).
inline std::string IdentifierFrom(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? std::string("Empty") : name;
}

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
