// A builder of the nine parts catalogues for tests, benchmarks and sample
// data: records in their exact fixed-length layouts, catalogue files, and a
// set of parts that an AK and its catalogues agree on. Plain C++, no test
// framework, so that generators can link it.
//
//   AkParts parts;                       // agreeing parts with their figures
//   AkFixture ak;  setparts(ak, parts);  // the AK states them
//   ak.set(field::value, std::to_string(parts.sumprice()))
//     .set(field::weight, std::to_string(parts.sumweight()));
//   CatalogSet().addparts(parts).write(dir + "/DATA");  // run with -WDATA
//
// Every record ends in a line feed, which takes the last byte of the record,
// so the last field has one column less than its width. Names are padded
// with blanks to their field; a name or number that does not fit its columns
// throws std::invalid_argument.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "akdata/akrecord.h"
#include "support/akfixture.h"

namespace tavro::test {

enum class Cat { comp, md, armer, engin, esc, mf, mover, sen, turbo };

const char* catalogfile(Cat cat);   // "COMP.CAT", "MD.CAT", ...
std::size_t recordlength(Cat cat);  // 25, 29, 26, 21, 28, 39, 39, 35, 23

// One record each, in the catalogue's column layout.
std::string comprecord(std::string_view name, int level, int weight, int price);
std::string mdrecord(std::string_view name, int level, int attack, int defence, int price);
// Price per point in columns 20-22, weight per point in 23-24. Both numbers
// run to their first non-digit, so a three-digit price needs a one-digit
// weight (a blank between them).
std::string armerrecord(std::string_view name, int price, int weight);
// `name` is the ten-byte name field as it stands (a leading blank puts the
// name in bytes 2-9).
std::string enginrecord(std::string_view name, int output, int weight, int price);
std::string escrecord(std::string_view name, int escmod, int weight, int price);
// Frame names are double-byte characters, at most 14 bytes (the price starts
// at byte 14). One arm and one leg durability stand for both.
std::string mfrecord(std::string_view name, int price, int weight, int defence, int head, int arm, int torso, int leg,
                     int level);
std::string moverrecord(std::string_view name, int move, int attack, int defence, int weight, int price);
std::string senrecord(std::string_view name, int attack, int defence, int weight, int price);
std::string turborecord(std::string_view name, int efficiency, int weight, int price);

// Parts and figures that agree with the records addparts() writes. The
// defaults are a complete AK with every part fitted. Rules the names must
// keep: the MD name has an even number of bytes (its catalogue name is read
// two bytes at a time up to a blank); the engine name is 10 bytes, or 8 (then
// written behind two blanks); the frame name is double-byte characters only.
struct AkParts {
    std::string com = "ＣＯＭ３";
    int comlevel = 3, comweight = 20, comprice = 1500;
    std::string md = "ＭＤ２";
    int mdlevel = 2, mdattack = 5, mddefence = 3, mdprice = 2000;
    std::string armourname = "装甲Ａ";
    std::array<int, 6> armourval{10, 10, 10, 10, 10, 10};
    int armourprice = 5, armourweight = 2;  // per armour point
    std::string engine = "エンジンＥ";
    int engoutput = 900, engweight = 150, engprice = 800;
    std::string escape = "脱出装置Ｓ";
    int escmod = 10, escweight = 30, escprice = 500;
    std::string frame = "フレームＸ";
    int frameprice = 6000, frameweight = 400, framedef = 10, framelevel = 3;
    int head = 40, arm = 30, torso = 60, leg = 50;  // the AK states arm and leg twice
    std::string mover = "補助移動Ｍ";
    int movmove = 2, movattack = 1, movdefence = 2, movweight = 40, movprice = 900;
    std::string sensor = "センサーＳ";
    std::string sensortag = "SEN";  // a sensor counts as fitted when its tag is not empty
    int senattack = 5, sendefence = 2, senweight = 10, senprice = 700;
    std::string turbo = "増幅器Ｔ";
    int turboeff = 20, turboweight = 10, turboprice = 90;

    // What the catalogue checks add up for these parts when all agree: the
    // weight kept to 16 bits, the armour products to 16 bits each.
    int16_t sumweight() const;
    int32_t sumprice() const;
};

// Writes the parts into the AK's fields (names and figures only; value,
// weight and weapons are left as they are).
void setparts(AkFixture& ak, const AkParts& parts);
// The same for an AK record in memory, for checks run in-process.
void setparts(AkData& ak, const AkParts& parts);

// The nine catalogue files of one weapon data directory.
class CatalogSet {
public:
    CatalogSet& add(Cat cat, std::string record);  // any bytes, appended as they are
    CatalogSet& addparts(const AkParts& parts);    // one agreeing record in each catalogue
    CatalogSet& omit(Cat cat);                     // write() leaves this file out

    // A catalogue file's bytes; with `crlf`, every line feed follows a CR.
    std::string bytes(Cat cat, bool crlf = false) const;
    // Writes every catalogue not omitted (empty ones too) into `dir`,
    // creating it when missing.
    void write(const std::string& dir, bool crlf = false) const;

private:
    std::map<Cat, std::string> records_;
    std::vector<Cat> omitted_;
};

}  // namespace tavro::test
