#include "rules/deffile.h"

#include <algorithm>

#include "akdata/akstart.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/textreader.h"
#include "platform/utf8input.h"
#include "rules/deflines.h"
#include "text/cformat.h"
#include "rules/defkeyword.h"
#include "rules/typecodes.h"
#include "text/sjis.h"

namespace tavro {

namespace {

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

// A lead byte that starts another character than the full-width blank,
// which separates type letters as an ASCII blank does.
bool leadchar(const std::string& line, std::size_t i) { return lead(line, i) && !isfullblank(line, i); }

// A type line holds exactly one two-byte character before its first
// single-byte one (or blank); two or more make a name.
Kind classify(const std::string& line) {
    unsigned char first = at(line, 0);
    if (first == '+') return lead(line, 1) && !leadchar(line, 3) ? Kind::needtype : Kind::needname;
    if (first == '-') return lead(line, 1) && !leadchar(line, 3) ? Kind::bantypefirst : Kind::banname;
    if (lead(line, 0) && !leadchar(line, 2)) return Kind::bantype;
    if (text::isasciiupper(first) || text::isasciilower(first)) return Kind::keyword;
    if ((first >= '0' && first <= '9') || first == '"') return Kind::notdef;
    return Kind::othername;
}

// Two-byte codes from `start`, blanks between them optional, up to the line
// end. Tabs and full-width blanks separate letters as ASCII blanks do.
void typeline(Settings& set, const std::string& line, std::size_t start, bool& on, TypeSet& set1,
              TypeSet& set2) {
    set.typework = kNoTypes;
    std::size_t pos = start;
    do {
        typebit(set.typework, typecode(line, pos));
        pos = skipblanks(line, pos + 2);
    } while (pos < line.size() && line[pos] != '\n' && line[pos] != '\0');
    on = true;
    storeset(set.typework, set1, set2);
}

// The name is the run of two-byte characters from `start`; the first
// single-byte character (the line feed too) ends it, so it may be empty. A
// lead byte that the end of the text parted from its trail byte is no
// character and ends the name as well. A full-width semicolon starts a
// comment, and full-width blanks at the end are no part of the name.
void nameline(Settings& set, const std::string& line, std::size_t start, char sign, const LinePlace& place) {
    std::string name;
    for (std::size_t i = start; lead(line, i) && i + 1 < line.size() && !isfullcomment(line, i); i += 2) {
        name.append(line, i, 2);
    }
    while (name.size() >= 2 && isfullblank(name, name.size() - 2)) name.resize(name.size() - 2);
    if (set.bancount >= kBanListSize) {
        place.say();
        place.con.write("WORNING : 禁止武器バッファ、オーバーフロー。\n");
        place.con.reason(text::cformat(_("%s: a 51st name line (blank and comment lines count as name lines)"), place.where().c_str()));
        place.con.flush();
        platform::exitprogram(platform::kTooManyNames);
    }
    if (name.empty()) warnemptyname(line, start, sign, place);
    name = fieldtext(name, kBanNameBytes);
    name.resize(kBanNameBytes, ' ');
    set.banlist[static_cast<std::size_t>(set.bancount)] = sign + name;
    set.bancount = static_cast<int16_t>(set.bancount + 1);
}

// A mail file with AKs in it is what a file that stops the reading mostly
// is: nothing is said of it.
bool holdsak(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) lf = text.size();
        if (isakstart(text.substr(pos, lf - pos))) return true;
        pos = lf + 1;
    }
    return false;
}

}  // namespace

platform::Expected<int16_t> readdef(Settings& set, const std::string& path, platform::Console& con) {
    // A file written in UTF-8 (UTF-16, EUC-JP) is read converted; one that
    // cannot be is not used, as if it could not be opened.
    platform::Expected<std::string> raw = platform::readbinary(path, con.names());
    if (!raw) return raw.failure();
    platform::InputRead input = platform::readinput(platform::TextReader::fromdos(oldlineends(std::move(*raw))));
    platform::sayinput(path, input.check, con);
    if (!input.text) return platform::Failure{path, platform::kNoFailure};
    set.deffiles.push_back(path);
    set.bancount = 0;  // the name list of an earlier definition file is dropped
    const std::string text = std::move(*input.text).take();
    LinePlace place{path, 0, con};
    bool rules = false;  // a line only a definition file holds came before
    // Every line whole, a long comment too, up to a length no rules line
    // reaches (a mail file's may: only so much of it is copied).
    constexpr std::size_t kLongest = 64 * 1024;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
        std::string line = text.substr(pos, std::min(end - pos, kLongest));
        pos = end;
        ++place.line;
        line.resize(std::min(line.find(';'), line.size()));  // the comment
        const Kind kind = classify(line);
        if (kind != Kind::keyword && kind != Kind::notdef) warnfullwidthkeyword(line, place);
        switch (kind) {
        case Kind::needtype:
            typeline(set, line, 1, set.firstneedon, set.firstneed1, set.firstneed2);
            rules = true;
            break;
        case Kind::needname:
            nameline(set, line, 1, '+', place);
            rules = true;
            break;
        case Kind::bantypefirst:
            typeline(set, line, 1, set.firstbanon, set.firstban1, set.firstban2);
            rules = true;
            break;
        case Kind::bantype:  // a mail's banner line may be one
            if (isfullblank(line, 0)) {
                place.warn(_("a line starting with a full-width blank is a type line that sets nothing"));
            }
            typeline(set, line, 0, set.bantypeon, set.bantype1, set.bantype2);
            break;
        case Kind::banname:
            nameline(set, line, 1, '-', place);
            break;
        case Kind::othername:
            nameline(set, line, 0, '-', place);
            break;
        case Kind::keyword:
            if (!applykeyword(set, line, place)) {
                if (!holdsak(text)) warnstop(line, rules, place);
                return 256;
            }
            rules = true;
            break;
        case Kind::notdef:
            if (rules && !holdsak(text)) warnstop(line, rules, place);
            return 1;
        }
    }
    place.say();
    return 0;
}

}  // namespace tavro
