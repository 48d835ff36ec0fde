// AK data files for the reader's tests: a data row of n comma-separated
// fields in which field k (counted from 1) holds the text "k" unless a test
// sets it, so every record field shows which field of the file it came from.
#pragma once

#include <map>
#include <string>

#include "support/tempdir.h"

namespace tavro::test {

inline std::string akrow(int n, const std::map<int, std::string>& set = {}) {
    std::string row;
    for (int k = 1; k <= n; ++k) {
        if (k > 1) row += ',';
        auto it = set.find(k);
        row += it != set.end() ? it->second : std::to_string(k);
    }
    return row;
}

// The whole file as a DOS editor saves it: the rows given, CR LF line ends.
inline std::string akfile(const std::string& rows) { return crlf(rows + "\n"); }

}  // namespace tavro::test
