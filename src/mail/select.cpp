#include "mail/select.h"

#include <unordered_map>

#include "mail/workfile.h"
#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/textreader.h"
#include "text/cformat.h"
#include "text/number.h"
#include "text/sjis.h"

namespace tavro {

namespace {

constexpr std::size_t kListPiece = 100;  // list file lines are read 99 bytes at a time
constexpr std::size_t kOffered = 64;     // lines of the list that can be offered
constexpr std::size_t kKeyWidth = 32;    // ID, name and pilot columns
constexpr std::string_view kEndOfBuffer = "**************** End Of Buffer ***************\n";

// Where the ID column of a list line starts: after the AK number and its
// blank, column 3 while the number has two digits.
std::size_t idcolumn(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && text::isasciidigit(line[i])) ++i;
    return std::max<std::size_t>(i + 1, 3);
}

std::string key(const std::string& line) {
    std::size_t col = idcolumn(line);
    return col < line.size() ? line.substr(col, kKeyWidth) : std::string{};
}

bool choosable(int16_t aknumber) { return aknumber >= 1 && aknumber <= 64; }

void setmask(SelectionMasks& masks, int16_t aknumber) {
    if (!choosable(aknumber)) return;
    int bit = aknumber - 1;
    masks[static_cast<std::size_t>(bit / 16)] |= static_cast<uint16_t>(1u << (bit % 16));
}

// What an input method gives for the keys of the answer's syntax when it is
// on: full-width digits, commas (also the ideographic one), hyphens (also
// the long-vowel mark the hyphen key types in kana) and the full-width
// space.
char asciiform(unsigned char lead, unsigned char trail) {
    if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) return static_cast<char>('0' + (trail - 0x4F));  // ０-９
    if (lead != 0x81) return 0;
    switch (trail) {
        case 0x40: return ' ';  // 　
        case 0x41:              // 、
        case 0x43: return ',';  // ，
        case 0x5B:              // ー
        case 0x5D:              // ‐
        case 0x7C: return '-';  // －
        default: return 0;
    }
}

std::string asciianswer(std::string_view answer) {
    std::string out;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const auto c = static_cast<unsigned char>(answer[i]);
        if (text::isleadbyte(c) && i + 1 < answer.size()) {
            const char ascii = asciiform(c, static_cast<unsigned char>(answer[i + 1]));
            if (ascii) {
                out += ascii;
            } else {
                out.append(answer.substr(i, 2));
            }
            ++i;
        } else {
            out += answer[i];
        }
    }
    return out;
}

}  // namespace

SelectionMasks answermasks(std::string_view typed, const std::vector<int16_t>& table) {
    const std::string answer = asciianswer(typed);
    SelectionMasks masks{0, 0, 0, 0};
    const int count = static_cast<int>(table.size());
    int16_t from = 0, to = 0;
    bool range = false;
    // The terminating zero byte closes the last term.
    for (std::size_t i = 0; i <= answer.size(); ++i) {
        const char c = i < answer.size() ? answer[i] : '\0';
        const bool end = c == ',' || c == ' ' || c == '\0';
        if (text::isasciidigit(c)) {
            int16_t& n = range ? to : from;
            n = text::low16(n * 10 + (c - '0'));
        } else if (c == '-') {
            range = true;
            const char after = i + 1 < answer.size() ? answer[i + 1] : '\0';
            if (after == ',' || after == ' ' || after == '\0') to = static_cast<int16_t>(count);
        } else if (end) {
            if (from == 0) from = 1;
            if (to == 0) to = from;
            if (to < from) std::swap(from, to);
            for (int e = std::max<int>(from, 1); e <= std::min<int>(to, count); ++e) {
                setmask(masks, table[static_cast<std::size_t>(e - 1)]);
            }
            from = to = 0;
            range = false;
        }
    }
    return masks;
}

bool select_aks(RunContext& ctx, SelectionMasks& masks) {
    masks = {0, 0, 0, 0};
    const platform::HostNames& names = ctx.con.names();

    platform::Expected<platform::TextReader> list = platform::TextReader::open(ctx.files.listfile, names);
    if (!list) return false;
    std::vector<std::string> lines;
    while (std::optional<std::string> line = list->gets(kListPiece)) lines.push_back(std::move(*line));

    // Of several sendings of the same AK (same ID, name and pilot) only the
    // last is offered, with the number of that last sending.
    std::unordered_map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < lines.size(); ++i) last[key(lines[i])] = i;

    std::vector<int16_t> table;
    std::string buffer;
    // AKs that cannot be chosen: those past the buffer's end, and those
    // shown whose number is above what the masks hold.
    int past = 0;
    bool ended = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& candidate = lines[i];
        if (last[key(candidate)] != i) continue;
        const int16_t number = text::low16(text::readnumber(candidate.substr(0, idcolumn(candidate))));
        if (i + 1 > kOffered) {
            ++past;
            if (!ended) {
                table.push_back(number);
                buffer += kEndOfBuffer;
                ended = true;
            }
            continue;
        }
        table.push_back(number);
        if (!choosable(number)) ++past;
        const std::size_t col = std::min(idcolumn(candidate), candidate.size());
        buffer += text::cformat("%2d %s", static_cast<int>(table.size()), candidate.substr(col).c_str());
    }
    // An empty list offers nothing: no buffer, so nothing is shown. The
    // buffer is held in a work file of the run's own, gone with the prompt.
    if (buffer.empty()) return false;
    platform::Expected<platform::ScratchFile> work = newworkfile(ctx);
    platform::Expected<platform::Done> written = work ? work->write(buffer) : work.failure();
    if (!written) {
        ctx.con.fileerror(written.failure().as(ctx.files.workfile), _("no AK can be chosen"));
        return false;
    }
    platform::Expected<platform::TextReader> shown = platform::TextReader::open(work->path(), names);
    if (!shown) {
        ctx.con.fileerror(shown.failure().as(ctx.files.workfile), _("no AK can be chosen"));
        return false;
    }
    ctx.con.write("\n");
    while (std::optional<std::string> line = shown->gets(kListPiece)) ctx.con.write(*line);
    if (past > 0) {
        // The automatic download takes every AK; in numbered extraction it
        // names the files after the AKs' IDs.
        const std::string download =
            "-M" + ctx.set.mailfile + (ctx.set.maildir.empty() ? std::string() : " " + ctx.set.maildir);
        const char* format =
            ctx.set.numbered
                ? past == 1 ? _("%d AK of the mail lies past the 64 that can be chosen here; "
                                "%s takes every AK of the mail, saved under their IDs")
                            : _("%d AKs of the mail lie past the 64 that can be chosen here; "
                                "%s takes every AK of the mail, saved under their IDs")
            : past == 1 ? _("%d AK of the mail lies past the 64 that can be chosen here; %s takes every AK of the mail")
                        : _("%d AKs of the mail lie past the 64 that can be chosen here; %s takes every AK of the mail");
        ctx.con.warn(text::cformat(format, past, download.c_str()));
    }
    ctx.con.write("\nDown AK No. Select.(Ex. 1,-3,4-6,7-) \n>");

    // At the end of input nothing is chosen.
    std::optional<std::string> answer = ctx.con.getline();
    if (answer) masks = answermasks(*answer, table);
    return true;
}

}  // namespace tavro
