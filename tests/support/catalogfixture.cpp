/*
 * Builds parts catalogues as bytes and states the same parts in an AK, so that a test can start
 * from figures that agree. One AkParts feeds both sides: setparts() puts it into the AK, and
 * addparts() turns it into records collected by catalogue. The record builders all go through
 * Record, which fills the columns from left to right and checks the finished length against
 * recordlength(). Nothing reaches the disk before write(), so records can be added and catalogues
 * omitted in any order until then.
 */
#include "support/catalogfixture.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "support/bytefile.h"

namespace tavro::test {

namespace {

// write() walks this list and not the map, which is how a catalogue without records still gets its
// empty file. A new Cat must be entered here as well, or it is never written.
constexpr Cat kAll[] = {Cat::comp, Cat::md, Cat::armer, Cat::engin, Cat::esc,
                        Cat::mf,   Cat::mover, Cat::sen, Cat::turbo};

// Builds a record column by column.
class Record {
public:
    explicit Record(Cat cat) : cat_(cat) {}
    Record& text(std::string_view s, std::size_t width) {
        // Widths count bytes, so a double-byte character takes two columns: "ＭＤ２" fills 6 of the
        // 18 bytes of an MD name. Cutting a long name could split such a character, and letting it
        // run on would shift every later column.
        if (s.size() > width) throw std::invalid_argument("name too long for its field: " + std::string(s));
        bytes_.append(s);
        bytes_.append(width - s.size(), ' ');
        return *this;
    }
    // Numbers stand at the right of their columns: 3 in two columns is " 3". A minus sign takes a
    // column too, so -10 does not fit in two.
    Record& number(int v, std::size_t width) {
        std::string digits = std::to_string(v);
        if (digits.size() > width) throw std::invalid_argument("number too wide for its field: " + digits);
        bytes_.append(width - digits.size(), ' ');
        bytes_.append(digits);
        return *this;
    }
    // Call this once, as the last step, since it adds the line feed to the stored bytes.
    std::string line() {
        bytes_.push_back('\n');
        // Catches a builder whose widths do not add up. For Cat::comp, 14 + 2 + 4 + 4 columns and
        // the line feed make 25.
        if (bytes_.size() != recordlength(cat_)) throw std::logic_error("record layout");
        return bytes_;
    }

private:
    Cat cat_;
    std::string bytes_;
};

// Keeps the low 16 bits and reads them as a signed number, so 40000 becomes -25536. The way
// through unsigned types makes the masking independent of the sign of v.
int16_t low16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu)); }

}  // namespace

const char* catalogfile(Cat cat) {
    switch (cat) {
        case Cat::comp: return "COMP.CAT";
        case Cat::md: return "MD.CAT";
        case Cat::armer: return "ARMER.CAT";
        case Cat::engin: return "ENGIN.CAT";
        case Cat::esc: return "ESC.CAT";
        case Cat::mf: return "MF.CAT";
        case Cat::mover: return "MOVER.CAT";
        case Cat::sen: return "SEN.CAT";
        case Cat::turbo: return "TURBO.CAT";
    }
    // Reached only with a value that is no enumerator. The switch has no default, so a compiler
    // that checks enum switches can point out a new Cat without a case.
    return "";
}

// Lengths in bytes with the closing line feed counted. A changed column width in a record builder
// needs the matching change here, or line() throws.
std::size_t recordlength(Cat cat) {
    switch (cat) {
        case Cat::comp: return 25;
        case Cat::md: return 29;
        case Cat::armer: return 26;
        case Cat::engin: return 21;
        case Cat::esc: return 28;
        case Cat::mf: return 39;
        case Cat::mover: return 39;
        case Cat::sen: return 35;
        case Cat::turbo: return 23;
    }
    return 0;
}

// This and the other record builders take their figures in column order. They are all plain ints,
// so two swapped arguments compile and show up only if one is too wide for its columns.
std::string comprecord(std::string_view name, int level, int weight, int price) {
    return Record(Cat::comp).text(name, 14).number(level, 2).number(weight, 4).number(price, 4).line();
}

std::string mdrecord(std::string_view name, int level, int attack, int defence, int price) {
    return Record(Cat::md).text(name, 18).number(level, 2).number(attack, 2).number(defence, 2).number(price, 4).line();
}

std::string armerrecord(std::string_view name, int price, int weight) {
    Record r(Cat::armer);
    r.text(name, 20).number(price, 3);
    if (std::to_string(price).size() == 3 && std::to_string(weight).size() > 1) {
        throw std::invalid_argument("a three-digit armour price runs into a two-digit weight");
    }
    return r.number(weight, 2).line();
}

std::string enginrecord(std::string_view name, int output, int weight, int price) {
    return Record(Cat::engin).text(name, 10).number(output, 4).number(weight, 3).number(price, 3).line();
}

std::string escrecord(std::string_view name, int escmod, int weight, int price) {
    return Record(Cat::esc).text(name, 18).number(escmod, 2).number(weight, 3).number(price, 4).line();
}

// Price comes before weight here, and the level has a single column, so it must lie between 0 and
// 9.
std::string mfrecord(std::string_view name, int price, int weight, int defence, int head, int arm, int torso, int leg,
                     int level) {
    return Record(Cat::mf)
        .text(name, 14)
        .number(price, 5)
        .number(weight, 3)
        .number(defence, 3)
        .number(head, 3)
        .number(arm, 3)
        .number(torso, 3)
        .number(leg, 3)
        .number(level, 1)
        .line();
}

std::string moverrecord(std::string_view name, int move, int attack, int defence, int weight, int price) {
    return Record(Cat::mover)
        .text(name, 24)
        .number(move, 1)
        .number(attack, 3)
        .number(defence, 3)
        .number(weight, 3)
        .number(price, 4)
        .line();
}

std::string senrecord(std::string_view name, int attack, int defence, int weight, int price) {
    // Byte 33 is not read.
    return Record(Cat::sen).text(name, 22).number(attack, 2).number(defence, 2).number(weight, 3).number(price, 4).text("", 1).line();
}

// Every figure has two columns, so the price ends at 99; the default of 90 fits.
std::string turborecord(std::string_view name, int efficiency, int weight, int price) {
    return Record(Cat::turbo).text(name, 16).number(efficiency, 2).number(weight, 2).number(price, 2).line();
}

// With the defaults, 60 armour points at 2 each give 120, and the total is 780. The MD has no
// weight to add. The cut of the armour product alone changes nothing here, because the total is
// cut to the same 16 bits.
int16_t AkParts::sumweight() const {
    int64_t points = 0;
    for (int v : armourval) points += v;
    int64_t sum = comweight + low16(points * armourweight) + engweight + escweight + frameweight + movweight +
                  senweight + turboweight;
    return low16(sum);
}

// Here the cut of the armour product does count, because the total keeps 32 bits: 1000 points at
// 40 each add -25536, not 40000. The defaults give 60 * 5 = 300 for the armour and 12790 in all.
int32_t AkParts::sumprice() const {
    int64_t points = 0;
    for (int v : armourval) points += v;
    return static_cast<int32_t>(comprice + mdprice + low16(points * armourprice) + engprice + escprice + frameprice +
                                movprice + senprice + turboprice);
}

// Field numbers count from 1, as set() takes them. Both setparts() overloads must cover the same
// figures, or a check on a file and one in memory would see different parts.
void setparts(AkFixture& ak, const AkParts& p) {
    auto n = [](int v) { return std::to_string(v); };
    ak.set(34, p.com).set(35, n(p.comlevel)).set(36, n(p.comprice)).set(37, n(p.comweight));
    ak.set(39, p.md).set(40, n(p.mdlevel)).set(41, n(p.mdattack)).set(42, n(p.mddefence)).set(43, n(p.mdprice));
    ak.set(45, p.engine).set(46, n(p.engweight)).set(47, n(p.engprice)).set(48, n(p.engoutput));
    ak.set(49, p.armourname);
    // The six armour values go to fields 50 to 55.
    for (int i = 0; i < 6; ++i) ak.set(50 + i, n(p.armourval[static_cast<std::size_t>(i)]));
    ak.set(56, n(p.armourprice)).set(57, n(p.armourweight));
    ak.set(58, p.sensor).set(59, n(p.senprice)).set(60, n(p.senweight)).set(61, n(p.senattack));
    ak.set(62, n(p.sendefence)).set(63, p.sensortag);
    ak.set(64, p.mover).set(65, n(p.movmove)).set(66, n(p.movattack)).set(67, n(p.movdefence));
    ak.set(68, n(p.movweight)).set(69, n(p.movprice));
    ak.set(70, p.escape).set(71, n(p.escmod)).set(72, n(p.escweight)).set(73, n(p.escprice));
    // Durabilities stand in the order head, arm, arm, leg, leg, torso.
    ak.set(18, p.frame).set(19, n(p.framedef)).set(20, n(p.frameweight)).set(21, n(p.frameprice));
    ak.set(22, n(p.head)).set(23, n(p.arm)).set(24, n(p.arm)).set(25, n(p.leg)).set(26, n(p.leg)).set(27, n(p.torso));
    ak.set(345, n(p.framelevel));
    ak.set(335, p.turbo).set(336, n(p.turboeff)).set(337, n(p.turboweight)).set(338, n(p.turboprice));
}

void setparts(AkData& ak, const AkParts& p) {
    // Figures are narrowed to 16 bits here, while the other overload writes them out in full:
    // 40000 is stored as -25536 here but stands as "40000" in the file.
    auto n = [](int v) { return static_cast<int16_t>(v); };
    ak.com = p.com, ak.comlevel = n(p.comlevel), ak.comprice = n(p.comprice), ak.comweight = n(p.comweight);
    ak.md = p.md, ak.mdlevel = n(p.mdlevel), ak.mdattack = n(p.mdattack), ak.mddefence = n(p.mddefence);
    ak.mdprice = n(p.mdprice);
    ak.engine = p.engine, ak.engweight = n(p.engweight), ak.engprice = n(p.engprice), ak.engoutput = n(p.engoutput);
    ak.armourname = p.armourname;
    for (std::size_t i = 0; i < 6; ++i) ak.armourval[i] = n(p.armourval[i]);
    ak.armourprice = n(p.armourprice), ak.armourweight = n(p.armourweight);
    ak.sensor = p.sensor, ak.senprice = n(p.senprice), ak.senweight = n(p.senweight);
    ak.senattack = n(p.senattack), ak.sendefence = n(p.sendefence), ak.sensortag = p.sensortag;
    ak.mover = p.mover, ak.movmove = n(p.movmove), ak.movattack = n(p.movattack);
    ak.movdefence = n(p.movdefence), ak.movweight = n(p.movweight), ak.movprice = n(p.movprice);
    ak.escape = p.escape, ak.escmod = n(p.escmod), ak.escweight = n(p.escweight), ak.escprice = n(p.escprice);
    ak.frame = p.frame, ak.framedef = n(p.framedef), ak.frameweight = n(p.frameweight);
    ak.frameprice = n(p.frameprice), ak.framelevel = n(p.framelevel);
    // Same order as fields 22 to 27 of the file: head, both arms, both legs, then torso.
    ak.durability = {n(p.head), n(p.arm), n(p.arm), n(p.leg), n(p.leg), n(p.torso)};
    ak.turbo = p.turbo, ak.turboeff = n(p.turboeff), ak.turboweight = n(p.turboweight);
    ak.turboprice = n(p.turboprice);
}

CatalogSet& CatalogSet::add(Cat cat, std::string record) {
    // The first record for a catalogue creates its entry; later ones follow in the order of the
    // calls. No length is checked, so a test can add a malformed record.
    records_[cat] += record;
    return *this;
}

CatalogSet& CatalogSet::addparts(const AkParts& p) {
    // This check and the one on the engine name come before the first add(), so a name they refuse
    // leaves the set unchanged. A name or number too wide for its columns throws later, when
    // earlier catalogues may already have their record.
    if (p.md.size() % 2 != 0) throw std::invalid_argument("MD name of an odd number of bytes: " + p.md);
    std::string engine;
    if (p.engine.size() == 10) {
        engine = p.engine;
    } else if (p.engine.size() == 8) {
        engine = "  " + p.engine;
    } else {
        throw std::invalid_argument("engine name of neither 10 nor 8 bytes: " + p.engine);
    }
    add(Cat::comp, comprecord(p.com, p.comlevel, p.comweight, p.comprice));
    add(Cat::md, mdrecord(p.md, p.mdlevel, p.mdattack, p.mddefence, p.mdprice));
    add(Cat::armer, armerrecord(p.armourname, p.armourprice, p.armourweight));
    add(Cat::engin, enginrecord(engine, p.engoutput, p.engweight, p.engprice));
    add(Cat::esc, escrecord(p.escape, p.escmod, p.escweight, p.escprice));
    add(Cat::mf, mfrecord(p.frame, p.frameprice, p.frameweight, p.framedef, p.head, p.arm, p.torso, p.leg,
                          p.framelevel));
    add(Cat::mover, moverrecord(p.mover, p.movmove, p.movattack, p.movdefence, p.movweight, p.movprice));
    add(Cat::sen, senrecord(p.sensor, p.senattack, p.sendefence, p.senweight, p.senprice));
    add(Cat::turbo, turborecord(p.turbo, p.turboeff, p.turboweight, p.turboprice));
    return *this;
}

CatalogSet& CatalogSet::omit(Cat cat) {
    // Only write() looks at this list; the records stay, and bytes() still returns them.
    omitted_.push_back(cat);
    return *this;
}

std::string CatalogSet::bytes(Cat cat, bool crlf) const {
    auto it = records_.find(cat);
    // A catalogue that never got a record has no bytes, which is no error.
    if (it == records_.end()) return {};
    // The parameter hides the function of the same name, hence the test:: in front.
    return crlf ? test::crlf(it->second) : it->second;
}

void CatalogSet::write(const std::string& dir, bool crlf) const {
    std::filesystem::create_directories(dir);
    for (Cat cat : kAll) {
        // Leaves out the writing only: a file of that name already in the directory stays there.
        if (std::find(omitted_.begin(), omitted_.end(), cat) != omitted_.end()) continue;
        writebytes(dir + "/" + catalogfile(cat), bytes(cat, crlf));
    }
}

}  // namespace tavro::test
