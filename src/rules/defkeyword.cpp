#include "rules/defkeyword.h"

#include <optional>
#include <string_view>

#include "rules/typecodes.h"
#include "text/number.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// A keyword line as the handlers see it: the text as written, and where the
// keyword's letters end. Whatever follows the letters belongs to the value,
// so "MAXIMUM 3" is a MAX line and "VERSION 2" a VER line with the value
// "SION".
struct KeywordLine {
    const std::string& text;
    std::size_t after;

    int32_t number() const { return text::readnumber(std::string_view(text).substr(after)); }
    uint16_t number16() const { return static_cast<uint16_t>(text::low16(number())); }
};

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

template <uint16_t Settings::*Field>
void setnumber16(Settings& set, const KeywordLine& k) {
    set.*Field = k.number16();
}

void setmax(Settings& set, const KeywordLine& k) { set.max = static_cast<uint32_t>(k.number()); }
void setmin(Settings& set, const KeywordLine& k) { set.min = static_cast<uint32_t>(k.number()); }

void setrange(Settings& set, const KeywordLine& k) {
    set.rangeon = true;
    set.range = k.number16();
    if (set.range == 0) set.range = 9;  // no figure: any range up to the largest
}

void accept(Settings&, const KeywordLine&) {}

// Once the command line has settled the weapon data directory, the file's
// own choice no longer counts.
void setwepon(Settings& set, const KeywordLine& k) {
    if (set.wepdirset) return;
    auto dir = firsttoken(k);
    if (dir) set.wepdir = pathtext(dir->word);
    set.wepmode = set.wepdir.empty() ? -1 : 1;
    auto local = secondtoken(k, dir);
    if (local && text::upperbytes(local->word).starts_with("LOCAL")) set.wepmode = 2;
}

// The directory is used as a plain prefix of the saved file names, so it
// must end in a separator.
void setmail(Settings& set, const KeywordLine& k) {
    auto file = firsttoken(k);
    if (!set.mailcmd && file) set.mailfile = pathtext(file->word);
    if (auto dir = secondtoken(k, file)) set.maildir = pathtext(text::withbackslash(dir->word));
    set.runmode = 2;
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
    {"WEIGHTMIN", setnumber16<&Settings::weightmin>},
    {"WEIGHTMAX", setnumber16<&Settings::weightmax>},
    {"EXPMIN", setnumber16<&Settings::expmin>},
    {"EXPMAX", setnumber16<&Settings::expmax>},
    {"WINMIN", setnumber16<&Settings::winmin>},
    {"WINMAX", setnumber16<&Settings::winmax>},
    {"USEMIN", setnumber16<&Settings::usemin>},
    {"USEMAX", setnumber16<&Settings::usemax>},
    {"SPDMAX", setnumber16<&Settings::spdmax>},
    {"SPDMIN", setnumber16<&Settings::spdmin>},
    {"GRDMAX", setnumber16<&Settings::grdmax>},
    {"GRDMIN", setnumber16<&Settings::grdmin>},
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

}  // namespace

bool applykeyword(Settings& set, const std::string& line) {
    // Keywords in any case; the values keep the case they were written in.
    const std::string upper = text::upperbytes(line);
    for (const Keyword& k : kKeywords) {
        if (upper.starts_with(k.word)) {
            k.apply(set, KeywordLine{line, k.word.size()});
            return true;
        }
    }
    return false;
}

}  // namespace tavro
