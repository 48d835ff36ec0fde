// A builder of AK data files for tests: 354 comma-separated fields, each
// settable by its number, with optional header rows in front.
#pragma once

#include <string>
#include <vector>

namespace tavro::test {

class AkFixture {
public:
    // A plain AK: value 12000, money 3000, ID "AK000001", the given names.
    AkFixture();

    // Field numbers count from 1, as in the file's data row.
    AkFixture& set(int field, std::string text);
    AkFixture& header(std::string row);  // a row in front of the data row

    // The file's bytes: header rows, then the data row, CR LF line ends.
    std::string bytes() const;

private:
    std::vector<std::string> headers_;
    std::vector<std::string> fields_;
};

// Field numbers of the data row that tests use often.
namespace field {
constexpr int value = 1, money = 2, name = 3, id = 4, weight = 5, pilot = 6, note = 8;
constexpr int md = 39, parentext = 44, note2 = 340, ver = 350, mtl = 352;
}  // namespace field

}  // namespace tavro::test
