// The name of a parameterised test case made from its description: every
// byte that is no ASCII letter or digit becomes "_".
#pragma once

#include <cctype>
#include <string>

namespace tavro::test {

inline std::string paramname(std::string what) {
    for (char& c : what)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return what;
}

}  // namespace tavro::test
