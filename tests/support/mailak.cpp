/*
 * Lays out the data row of an AK as the lines of a mail. The row is taken from bytes() and split
 * again at its commas, the texts get their quotes, and the fields are then dealt out to lines in
 * order.
 */
#include "support/mailak.h"

#include <set>

namespace tavro::test {

namespace {

bool istext(int field) {
    static const std::set<int> texts = [] {
        std::set<int> s{3, 4, 6, 8, 18, 34, 39, 44, 45, 49, 58, 63, 64, 70, 335, 340, 344, 350};
        for (int k = 0; k < 6; ++k) {
            // Six blocks of 39 fields start at field 74, and the first three fields of each are
            // texts: 74 to 76, then 113 to 115, up to 269 to 271.
            for (int f = 0; f < 3; ++f) s.insert(74 + 39 * k + f);
        }
        return s;
    }();
    return texts.count(field) != 0;
}

std::vector<std::string> fields(const AkFixture& ak) {
    // The fixture must have no header rows, since bytes() would put them in front of field 1.
    std::string row = ak.bytes();
    row.resize(row.size() - 2);  // the CR LF
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = row.find(',', start);
        out.push_back(row.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

std::vector<std::string> maillines(const AkFixture& ak) {
    std::vector<std::string> f = fields(ak);
    for (std::size_t i = 0; i < f.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        // An empty text becomes a pair of quotes; one that already starts with a quote is left as
        // it is.
        if (istext(number) && (f[i].empty() || f[i][0] != '"')) f[i] = "\"" + f[i] + "\"";
    }
    std::vector<std::string> lines{f[0] + "," + f[1] + "\n", f[2] + "\n", f[3] + "\n", f[4] + "\n", f[5] + "\n"};
    // Fields 7 to 354 over lines 6 to 66: 43 lines of six, 18 of five.
    std::size_t next = 6;
    for (int line = 0; line < 61; ++line) {
        // 43 * 6 + 18 * 5 = 348 fields, which with the first six makes 354.
        std::size_t take = line < 43 ? 6 : 5;
        std::string text;
        for (std::size_t k = 0; k < take; ++k) text += (k ? "," : "") + f[next++];
        lines.push_back(text + "\n");
    }
    return lines;
}

std::string joinlines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

std::string mailak(const AkFixture& ak) { return joinlines(maillines(ak)); }

}  // namespace tavro::test
