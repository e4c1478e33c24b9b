#pragma once
#include <cctype>
#include <string>
#include <string_view>

// A readable name for one case of a parameterized test, made from words that
// describe it: letters and digits stay, every run of other characters becomes
// one '_' (the only other character a test name may hold).
inline std::string CaseName(std::string_view text)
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
