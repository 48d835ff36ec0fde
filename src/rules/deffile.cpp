#include "rules/deffile.h"

#include <algorithm>

#include "platform/exit.h"
#include "platform/utf8input.h"
#include "rules/defkeyword.h"
#include "rules/typecodes.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// Lines are read like fgets into a buffer of this size, so a longer line is
// taken as several.
constexpr std::size_t kLineBuffer = 256;

enum class Kind {
    needtype,      // "+" and one two-byte character: required first-weapon types
    needname,      // any other "+" line: a required name
    bantypefirst,  // "-" and one two-byte character: banned first-weapon types
    banname,       // any other "-" line: a banned name
    bantype,       // one two-byte character: banned types
    keyword,
    othername,     // every line nothing else claims, blank ones too: a banned name
    notdef,        // a digit or a double quote: a mail file's line, not ours
};

// The byte at `i`, or 0 past the end, as the zero-terminated line would hold it.
unsigned char at(const std::string& line, std::size_t i) {
    return i < line.size() ? static_cast<unsigned char>(line[i]) : 0;
}

bool lead(const std::string& line, std::size_t i) { return text::isleadbyte(at(line, i)); }

// A type line holds exactly one two-byte character before its first
// single-byte one; two or more make a name.
Kind classify(const std::string& line) {
    unsigned char first = at(line, 0);
    if (first == '+') return lead(line, 1) && !lead(line, 3) ? Kind::needtype : Kind::needname;
    if (first == '-') return lead(line, 1) && !lead(line, 3) ? Kind::bantypefirst : Kind::banname;
    if (lead(line, 0) && !lead(line, 2)) return Kind::bantype;
    if (text::isasciiupper(first) || text::isasciilower(first)) return Kind::keyword;
    if ((first >= '0' && first <= '9') || first == '"') return Kind::notdef;
    return Kind::othername;
}

// Two-byte codes from `start`, blanks between them optional, up to the line end.
void typeline(Settings& set, const std::string& line, std::size_t start, bool& on, TypeSet& set1,
              TypeSet& set2) {
    set.typework = kNoTypes;
    int i = static_cast<int>(start);
    do {
        auto pos = static_cast<std::size_t>(i);
        typebit(set.typework, typecode(line, pos));
        i = skipspace(i + 2, line);
    } while (i != -1);
    on = true;
    storeset(set.typework, set1, set2);
}

// The name is the run of two-byte characters from `start`; the first
// single-byte character (the line feed too) ends it, so it may be empty. A
// lead byte that the end of the text parted from its trail byte is no
// character and ends the name as well.
void nameline(Settings& set, const std::string& line, std::size_t start, char sign,
              platform::Console& con, const std::string& path) {
    std::string name;
    for (std::size_t i = start; lead(line, i) && i + 1 < line.size(); i += 2) {
        name.append(line, i, 2);
    }
    if (set.bancount >= kBanListSize) {
        con.write("WORNING : 禁止武器バッファ、オーバーフロー。\n");
        con.reason(path + ": more than 50 name lines (blank and comment lines count as name lines)");
        con.flush();
        platform::exitprogram(-2);
    }
    name = fieldtext(name, kBanNameBytes);
    name.resize(kBanNameBytes, ' ');
    set.banlist[static_cast<std::size_t>(set.bancount)] = sign + name;
    set.bancount = static_cast<int16_t>(set.bancount + 1);
}

}  // namespace

int16_t readdef(Settings& set, const std::string& path, platform::Console& con) {
    // A file written in UTF-8 is read converted; one that cannot be is not
    // used, as if it could not be opened.
    std::optional<platform::TextReader> file = platform::openinput(path, con).text;
    if (!file) return -1;
    set.deffiles.push_back(path);
    set.bancount = 0;  // the name list of an earlier definition file is dropped
    while (auto got = file->gets(kLineBuffer)) {
        std::string line = std::move(*got);
        line.resize(std::min(line.find(';'), line.size()));  // the comment
        switch (classify(line)) {
        case Kind::needtype:
            typeline(set, line, 1, set.firstneedon, set.firstneed1, set.firstneed2);
            break;
        case Kind::needname:
            nameline(set, line, 1, '+', con, path);
            break;
        case Kind::bantypefirst:
            typeline(set, line, 1, set.firstbanon, set.firstban1, set.firstban2);
            break;
        case Kind::bantype:
            typeline(set, line, 0, set.bantypeon, set.bantype1, set.bantype2);
            break;
        case Kind::banname:
            nameline(set, line, 1, '-', con, path);
            break;
        case Kind::othername:
            nameline(set, line, 0, '-', con, path);
            break;
        case Kind::keyword:
            if (!applykeyword(set, line)) return 256;
            break;
        case Kind::notdef:
            return 1;
        }
    }
    return 0;
}

}  // namespace tavro
