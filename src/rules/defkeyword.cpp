#include "rules/defkeyword.h"

#include <optional>
#include <string_view>

#include "platform/messages.h"
#include "rules/typecodes.h"
#include "text/cformat.h"
#include "text/number.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// A keyword line as the handlers see it: the text as written, and where the
// keyword's letters end. Whatever follows the letters belongs to the value,
// so "MAXIMUM 3" is a MAX line and "VERSION 2" a VER line with the value
// "SION".
struct KeywordLine {
    const std::string& text;  // tabs and full-width blanks after the keyword made ASCII blanks
    std::size_t after;
    std::string_view keyword;
    const LinePlace& place;

    int32_t number() const { return text::readnumber(std::string_view(text).substr(after)); }
    uint16_t number16() const { return static_cast<uint16_t>(text::low16(number())); }
};

// A limit's number, as the decimal conversion reads it, but said where it
// cannot be what was meant; a negative lower limit is no limit (0), a
// number beyond the field its largest value.
uint32_t limit(const KeywordLine& k, uint32_t largest, bool lower, bool emptyok = false) {
    std::string_view rest = std::string_view(k.text).substr(k.after);
    std::size_t i = 0;
    while (i < rest.size() && (rest[i] == ' ' || (rest[i] >= '\t' && rest[i] <= '\r'))) ++i;
    const std::size_t start = i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
    uint64_t value = 0;
    const std::size_t digits = i;
    for (; i < rest.size() && text::isasciidigit(static_cast<unsigned char>(rest[i])); ++i) {
        if (value <= 0xFFFFFFFFull) value = value * 10 + static_cast<uint64_t>(rest[i] - '0');
    }
    const std::string word(k.keyword);
    std::string value_text(rest.substr(start));
    while (!value_text.empty() && static_cast<unsigned char>(value_text.back()) <= 0x20) value_text.pop_back();
    const int32_t old = k.number();
    if (i == digits) {
        if (value_text.empty()) {
            if (!emptyok) k.place.warn(text::cformat(_("%s has no number: read as 0"), word.c_str()));
        } else {
            k.place.warn(text::cformat(_("%s: \"%s\" is no number (digits 0-9 after a blank): read as 0"), word.c_str(),
                                       value_text.c_str()));
        }
        return static_cast<uint32_t>(old);
    }
    if (i < rest.size() && static_cast<unsigned char>(rest[i]) > 0x20) {
        const std::size_t n = text::isleadbyte(static_cast<unsigned char>(rest[i])) ? 2 : 1;
        k.place.warn(text::cformat(_("%s: the number ends before \"%s\": read as %ld"), word.c_str(),
                                   std::string(rest.substr(i, n)).c_str(), static_cast<long>(old)));
    }
    if (negative && value != 0) {
        if (lower) {
            k.place.warn(text::cformat(_("%s: a negative lower limit is no limit: read as 0"), word.c_str()));
            return 0;
        }
        k.place.warn(text::cformat(_("%s: a negative number, read as %u"), word.c_str(),
                                   static_cast<unsigned>(static_cast<uint32_t>(old) & largest)));
        return static_cast<uint32_t>(old) & largest;
    }
    if (value > largest) {
        k.place.warn(text::cformat(_("%s %s is beyond the largest value %u: read as %u"), word.c_str(),
                                   value_text.c_str(), static_cast<unsigned>(largest), static_cast<unsigned>(largest)));
        return largest;
    }
    return static_cast<uint32_t>(value);
}

// A value word: it starts at the first non-blank byte from `from` and runs up
// to the first control byte or blank. None when the line ends first.
struct Token {
    std::string_view word;
    std::size_t end;
};

std::optional<Token> token(const std::string& text, std::size_t from) {
    int start = skipspace(static_cast<int>(from), text);
    if (start < 0) return std::nullopt;
    std::size_t end = static_cast<std::size_t>(start);
    while (end < text.size() && static_cast<unsigned char>(text[end]) > 0x20) ++end;
    return Token{std::string_view(text).substr(static_cast<std::size_t>(start), end - start), end};
}

std::optional<Token> firsttoken(const KeywordLine& k) { return token(k.text, k.after); }

std::optional<Token> secondtoken(const KeywordLine& k, const std::optional<Token>& first) {
    if (!first) return std::nullopt;
    return token(k.text, first->end);
}

using Handler = void (*)(Settings&, const KeywordLine&);

template <uint16_t Settings::*Field, bool Lower>
void setnumber16(Settings& set, const KeywordLine& k) {
    set.*Field = static_cast<uint16_t>(limit(k, 0xFFFF, Lower));
}

void setmax(Settings& set, const KeywordLine& k) { set.max = limit(k, 0xFFFFFFFF, false); }
void setmin(Settings& set, const KeywordLine& k) { set.min = limit(k, 0xFFFFFFFF, true); }

void setrange(Settings& set, const KeywordLine& k) {
    set.rangeon = true;
    set.range = static_cast<uint16_t>(limit(k, 0xFFFF, false, true));
    if (set.range == 0) set.range = 9;  // no figure: any range up to the largest
}

void accept(Settings&, const KeywordLine&) {}

// Once the command line has settled the weapon data directory, the file's
// own choice no longer counts.
void setwepon(Settings& set, const KeywordLine& k) {
    if (set.wepdirset) return;
    auto dir = firsttoken(k);
    if (dir) set.wepdir = pathtext(dir->word);
    set.wepmode = set.wepdir.empty() ? WepMode::off : WepMode::inuse;
    auto local = secondtoken(k, dir);
    if (local && text::upperbytes(local->word).starts_with("LOCAL")) set.wepmode = WepMode::local;
}

// The directory is used as a plain prefix of the saved file names, so it
// must end in a separator.
void setmail(Settings& set, const KeywordLine& k) {
    auto file = firsttoken(k);
    if (!set.mailcmd && file) set.mailfile = pathtext(file->word);
    if (auto dir = secondtoken(k, file)) set.maildir = pathtext(text::withbackslash(dir->word));
    set.runmode = RunMode::download;
}

void setlog(Settings& set, const KeywordLine& k) {
    auto file = firsttoken(k);
    if (!set.logcmd && file) set.logfile = pathtext(file->word);
    if (auto add = secondtoken(k, file)) {
        set.logadd = static_cast<uint16_t>(text::low16(text::readnumber(add->word)));
    }
    set.logon = true;
}

void setpilot(Settings& set, const KeywordLine& k) {
    auto name = firsttoken(k);
    if (!name) return;
    set.pilotname = fieldtext(name->word);
    set.piloton = true;
    if (auto file = secondtoken(k, name)) set.pilotfile = pathtext(file->word);
}

void setver(Settings& set, const KeywordLine& k) {
    if (auto ver = firsttoken(k)) set.wepver = fieldtext(ver->word, kVersionField);
    set.verset = true;
}

void setturbo(Settings& set, const KeywordLine&) { set.turboban = true; }

struct Keyword {
    std::string_view word;
    Handler apply;
};

// Tried in this order; the first keyword the line begins with wins.
constexpr Keyword kKeywords[] = {
    {"MAX", setmax},
    {"MIN", setmin},
    {"WEIGHTMIN", setnumber16<&Settings::weightmin, true>},
    {"WEIGHTMAX", setnumber16<&Settings::weightmax, false>},
    {"EXPMIN", setnumber16<&Settings::expmin, true>},
    {"EXPMAX", setnumber16<&Settings::expmax, false>},
    {"WINMIN", setnumber16<&Settings::winmin, true>},
    {"WINMAX", setnumber16<&Settings::winmax, false>},
    {"USEMIN", setnumber16<&Settings::usemin, true>},
    {"USEMAX", setnumber16<&Settings::usemax, false>},
    {"SPDMAX", setnumber16<&Settings::spdmax, false>},
    {"SPDMIN", setnumber16<&Settings::spdmin, true>},
    {"GRDMAX", setnumber16<&Settings::grdmax, false>},
    {"GRDMIN", setnumber16<&Settings::grdmin, true>},
    {"RANGE", setrange},
    {"WOMAN", accept},
    {"KANSAI", accept},
    {"WEPON", setwepon},
    {"MAIL", setmail},
    {"LOG", setlog},
    {"PILOT", setpilot},
    {"VER", setver},
    {"TURBO", setturbo},
};

// Tabs and full-width blanks where an editor puts them between a keyword
// and its values, as ASCII blanks (a tab already ended a value). Only the
// names of PILOT and VER keep a full-width blank inside them whole.
std::string blanked(const std::string& line, std::size_t after, bool names) {
    std::string out = line;
    for (std::size_t i = after; i < out.size(); ++i) {
        if (out[i] == '\t') out[i] = ' ';
    }
    bool leading = true;
    for (std::size_t i = after; i < out.size();) {
        if (isfullblank(out, i) && (leading || !names)) {
            out[i] = out[i + 1] = ' ';
            i += 2;
            continue;
        }
        if (out[i] != ' ') leading = false;
        i += text::isleadbyte(static_cast<unsigned char>(out[i])) ? 2 : 1;
    }
    return out;
}

}  // namespace

bool startswithkeyword(std::string_view upper) {
    for (const Keyword& k : kKeywords) {
        if (upper.starts_with(k.word)) return true;
    }
    return false;
}

bool applykeyword(Settings& set, const std::string& line, const LinePlace& place) {
    // Keywords in any case; the values keep the case they were written in.
    const std::string upper = text::upperbytes(line);
    for (const Keyword& k : kKeywords) {
        if (upper.starts_with(k.word)) {
            const bool names = k.apply == setpilot || k.apply == setver;
            const std::string text = blanked(line, k.word.size(), names);
            k.apply(set, KeywordLine{text, k.word.size(), k.word, place});
            return true;
        }
    }
    return false;
}

}  // namespace tavro
