/*
 * Collects what the definition file reader has to say about its lines and recognises the Shift-JIS
 * byte pairs that count as blanks or as a comment start. Warnings are queued in the LinePlace that
 * the reader passes along, and nothing reaches the console until say() runs, either after the last
 * line or from warnstop(). A reading that stops without either drops its queue. The helpers work
 * on raw bytes, so an index handed to them has to stand at the start of a character.
 */
#include "rules/deflines.h"

#include "rules/defkeyword.h"
#include "platform/messages.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro {

std::string LinePlace::where() const { return text::cformat("%s:%zu", path.c_str(), line); }

void LinePlace::warn(std::string_view text) const { pending.push_back(where() + ": " + std::string(text)); }

void LinePlace::say() const {
    // The first empty-name line is said in full, the others in one line.
    if (emptylines.size() > 1) {
        // Entry 0 already has its full warning in the queue, so the count and the list start at
        // entry 1. With 12 empty-name lines this says 11 more, lists ten numbers and adds the
        // dots; with 11 it lists all ten and adds none.
        std::string more = text::cformat(_("%s: %zu more lines ban or require the empty name:"), path.c_str(),
                                         emptylines.size() - 1);
        for (std::size_t k = 1; k < emptylines.size() && k <= 10; ++k) more += text::cformat(" %zu", emptylines[k]);
        if (emptylines.size() > 11) more += " ...";
        pending.push_back(more);
        // The first entry stays, so an empty-name line met later still counts as a further one and
        // gets no second full warning.
        emptylines.resize(1);
    }
    for (const std::string& w : pending) con.warn(w);
    pending.clear();
}

namespace {

bool pairat(std::string_view line, std::size_t i, unsigned char a, unsigned char b) {
    return i + 1 < line.size() && static_cast<unsigned char>(line[i]) == a && static_cast<unsigned char>(line[i + 1]) == b;
}

// The line as the warning shows it: without its line feed.
std::string shown(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return std::string(line);
}

// Full-width letters as their ASCII ones, up to the first other character.
std::string asciiletters(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
        const auto a = static_cast<unsigned char>(line[i]);
        const auto b = static_cast<unsigned char>(line[i + 1]);
        // 82 60 to 82 79 are the capitals and 82 81 to 82 9A the small letters; the gap between
        // them holds no letters. The pair 82 6C gives 'A' + 12, an M.
        if (a != 0x82 || b < 0x60 || b > 0x9A || (b > 0x79 && b < 0x81)) break;
        out += static_cast<char>(b <= 0x79 ? 'A' + (b - 0x60) : 'a' + (b - 0x81));
    }
    return out;
}

}  // namespace

bool isfullblank(std::string_view line, std::size_t i) { return pairat(line, i, 0x81, 0x40); }
bool isfullcomment(std::string_view line, std::size_t i) { return pairat(line, i, 0x81, 0x47); }

// An `i` already past the end comes back unchanged, so callers may step over a character first and
// test against the size afterwards.
std::size_t skipblanks(std::string_view line, std::size_t i) {
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (isfullblank(line, i)) {
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

std::string oldlineends(std::string text) {
    // In UTF-16 a 0D byte may be half of another character, so changing single bytes would damage
    // the text.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return text;
    for (std::size_t i = text.find('\r'); i != std::string::npos; i = text.find('\r', i + 1)) {
        if (i + 1 == text.size() || text[i + 1] != '\n') {
            // In a run of CRs only the last can change: CR CR B becomes CR LF B, while CR CR LF
            // stays as it is.
            if (i + 1 < text.size() && text[i + 1] == '\r') continue;  // CR CR LF: the last CR's line feed
            text[i] = '\n';
        }
    }
    return text;
}

void warnemptyname(const std::string& line, std::size_t start, char sign, const LinePlace& place) {
    // Recorded before the early return, because say() counts and lists the later lines from here.
    place.emptylines.push_back(place.line);
    if (place.emptylines.size() > 1) return;
    const std::string rest = shown(std::string_view(line).substr(std::min(start, line.size())));
    std::string why;
    // The order of the tests matters: this one also guarantees that line[0] exists for those
    // below, and the first reason that fits wins.
    if (shown(line).empty()) {
        why = _("a blank line (or one of a comment only)");
    } else if (line[0] == '#' || line.starts_with("//")) {
        why = _("a comment line (only ';' starts a comment)");
    } else if (start == 1 && !rest.empty() && (rest[0] == ' ' || rest[0] == '\t' || isfullblank(rest, 0))) {
        why = text::cformat(_("a blank after '%c'"), sign);
    } else if (start == 0 && (line[0] == ' ' || line[0] == '\t')) {
        why = _("an indented line (a keyword starts at the line's start)");
    } else if (!rest.empty() && static_cast<unsigned char>(rest[0]) >= 0xA1 && static_cast<unsigned char>(rest[0]) <= 0xDF) {
        why = _("half-width katakana (a name is written in full-width characters)");
    } else {
        why = _("a line without a full-width name");
    }
    place.warn(text::cformat(sign == '+' ? _("%s requires the empty name: every AK with an empty slot is refused unless it has one")
                                         : _("%s bans the empty name: every AK with an empty slot is refused"),
                             why.c_str()));
}

void warnfullwidthkeyword(const std::string& line, const LinePlace& place) {
    const std::string word = asciiletters(line);
    // The shortest keywords have three letters. A line with a sign in front yields no letters at
    // all, so it is never reported here.
    if (word.size() < 3 || !startswithkeyword(text::upperbytes(word))) return;
    place.warn(_("a keyword in full-width letters is read as a name line (keywords are written in ASCII)"));
}

void warnstop(const std::string& line, bool rules, const LinePlace& place) {
    const std::string seen = shown(line);  // a view of a temporary would dangle
    std::string_view word = seen;
    word = word.substr(0, word.find_first_of(" \t"));
    bool capitals = word.size() >= 2;
    for (char c : word) capitals = capitals && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    // Leaving here also leaves the earlier warnings unsaid. Without a rules line before it,
    // "SPEEDMAX 300" passes as a word of capitals, while "Hello" ends the reading silently.
    if (!rules && !capitals) return;
    const std::string what = text::isasciidigit(static_cast<unsigned char>(line[0])) || line[0] == '"'
                                 ? text::cformat(_("a line starting with %c belongs to no definition file"), line[0])
                                 : text::cformat(_("%s is no keyword"), std::string(word).c_str());
    place.warn(text::cformat(_("%s: the file is read as a mail file, so none of its rules apply"), what.c_str()));
    place.say();
}

}  // namespace tavro
