// Readable names of parameterised test cases, so that a failing case (and
// ctest's list) says which one it is instead of dumping the bytes of its
// parameter.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>

namespace tavro::test {

// A description made a test name: each run of bytes that are no ASCII
// letter or digit becomes one "_", none at either end.
inline std::string paramname(const std::string& what) {
    std::string name;
    for (char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// The name generator of a table whose cases carry a label:
//   INSTANTIATE_TEST_SUITE_P(Cases, Fixture, Values(...), test::bylabel(&Case::what));
template <class Case, class Label>
auto bylabel(Label Case::* label) {
    return [label](const testing::TestParamInfo<Case>& info) { return paramname(std::string(info.param.*label)); };
}

// The name generator of a table whose cases are known only by their input,
// which may hold no letter at all or read the same as another's once made a
// name: the case's number, then for each input member given its start as a
// name, or in hexadecimal where it holds a byte beyond ASCII (whose trail
// bytes would read as stray letters), or "empty".
template <class Case, class... Input>
auto numbered(Input Case::*... input) {
    return [=](const testing::TestParamInfo<Case>& info) {
        std::string name = std::to_string(info.index);
        for (const std::string& part : {std::string(info.param.*input)...}) {
            std::string shown = paramname(part.substr(0, 24));
            if (part.empty()) {
                shown = "empty";
            } else if (shown.empty() || std::any_of(part.begin(), part.end(), [](char c) { return c & 0x80; })) {
                shown = "x";
                for (unsigned char c : part.substr(0, 12)) {
                    shown += "0123456789ABCDEF"[c >> 4];
                    shown += "0123456789ABCDEF"[c & 15];
                }
            }
            name += "_" + shown;
        }
        return name;
    };
}

}  // namespace tavro::test
