#include "listing/sortlist.h"

#include <algorithm>
#include <cerrno>
#include <array>
#include <charconv>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

#include "platform/filefailure.h"
#include "platform/messages.h"
#include "platform/replacefile.h"
#include "platform/textlines.h"
#include "text/cformat.h"

namespace tavro {

namespace {

// What exists of `count` bytes from `pos` on.
std::string_view slice(std::string_view line, std::size_t pos, std::size_t count) {
    if (pos >= line.size()) return {};
    return line.substr(pos, count);
}

// How far the columns after the AK's number lie to the right of where a
// two-digit number leaves them: from AK 100 on the number takes three
// columns (1000 on, four), and every later column moves with it. The keys
// and the shown text are taken from the line's own columns.
std::size_t numbershift(std::string_view line) {
    std::size_t end = line.find_first_not_of(' ');
    if (end == std::string_view::npos) return 0;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    return end > 2 ? end - 2 : 0;
}

// The sort keys of all lines, packed into 64-bit words, big-endian, so that
// comparing words compares the bytes as unsigned values. A line too short
// for the key gets zero bytes, so it sorts before every line that has text
// there. Only the keys are held, never the lines.
class KeyTable {
public:
    KeyTable(std::size_t keycol, std::size_t keywidth, std::size_t lines)
        : keycol_(keycol), keywidth_(keywidth), words_((keywidth + 7) / 8) {
        keys_.reserve(lines * words_);
    }

    void add(std::string_view line) {
        std::string_view key = slice(line, keycol_ + numbershift(line), keywidth_);
        for (std::size_t w = 0; w < words_; ++w) {
            uint64_t word = 0;
            for (std::size_t k = 8 * w; k < 8 * w + 8; ++k) {
                word <<= 8;
                if (k < key.size()) word |= static_cast<unsigned char>(key[k]);
            }
            keys_.push_back(word);
        }
        ++lines_;
    }
    std::size_t lines() const { return lines_; }

    // Lines with equal keys keep the order in which they were listed.
    bool before(uint32_t a, uint32_t b) const {
        const uint64_t* ka = keys_.data() + a * words_;
        const uint64_t* kb = keys_.data() + b * words_;
        for (std::size_t w = 0; w < words_; ++w) {
            if (ka[w] != kb[w]) return ka[w] < kb[w];
        }
        return a < b;
    }

private:
    std::size_t keycol_, keywidth_, words_;
    std::vector<uint64_t> keys_;
    std::size_t lines_ = 0;
};

// The place of every line in the sorted list, by its number in the file.
// The keys go once the order is known.
std::vector<uint32_t> places(KeyTable keys) {
    std::vector<uint32_t> order(keys.lines());
    std::iota(order.begin(), order.end(), uint32_t{0});
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys.before(a, b); });
    keys = KeyTable(0, 0, 0);
    std::vector<uint32_t> place(order.size());
    for (std::size_t p = 0; p < order.size(); ++p) place[order[p]] = static_cast<uint32_t>(p);
    return place;
}

// The shown text of a line drops the AK's number and the stamp: the 60
// bytes after the number and its blank (from byte 3 on while the number has
// two digits); the arrival listing adds the value's first five characters.
// It ends at a zero byte, as the formatted text would.
constexpr std::size_t kShown = 60 + 1 + 6 + 3;

std::size_t shownline(std::string_view line, SortMode sortmode, char* out) {
    std::size_t n = 0;
    auto put = [&](std::string_view s) {
        std::copy(s.begin(), s.end(), out + n);
        n += s.size();
    };
    const std::size_t shift = numbershift(line);
    put(slice(line, 3 + shift, 60));
    if (sortmode == SortMode::arrival) {
        put(" ");
        put(slice(line, 71 + shift, 6));
        put("Cr.");
    }
    return static_cast<std::size_t>(std::find(out, out + n, '\0') - out);
}

// Every label is three bytes or more, so "%3s" leaves it as it is.
void placelabel(std::string& out, std::size_t place) {
    static constexpr std::array<const char*, 9> labels{
        "１ ", "２ ", "３ ", "４ ", "５ ", "６ ", "７ ", "８ ", "９ ",
    };
    if (place >= 1 && place <= labels.size()) {
        out += labels[place - 1];
        return;
    }
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, place).ptr;
    if (end - digits < 2) out += ' ';
    out.append(digits, end);
    out += ' ';
}

const char* heading(SortMode sortmode) {
    switch (sortmode) {
        case SortMode::arrival: return "ソート：先着順\n";
        case SortMode::value: return "ソート：機体価値順\n";
        default: return "ソート：ＩＤ順\n";
    }
}

// Shown lines are written in pieces of about this size.
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::size_t kBlockBytes = 4 * 1024 * 1024;

}  // namespace

std::optional<SortKey> sortkey(SortMode sortmode) {
    switch (sortmode) {
        case SortMode::arrival: return SortKey{65, 8};
        case SortMode::value: return SortKey{71, 6};
        case SortMode::id: return SortKey{3, 8};
        default: return std::nullopt;
    }
}

std::size_t keycolumn(std::string_view line, SortKey key) { return key.column + numbershift(line); }

std::vector<uint32_t> sortplaces(const std::vector<std::string>& lines, SortKey key) {
    KeyTable keys(key.column, key.width, lines.size());
    for (const std::string& line : lines) keys.add(line);
    return places(std::move(keys));
}

int sortlist(platform::Console& con, const std::string& listfile, std::size_t keycol,
             std::size_t keywidth, SortMode sortmode) {
    return sortlist(con, listfile, keycol, keywidth, sortmode, kBlockBytes / kShown);
}

int sortlist(platform::Console& con, const std::string& listfile, std::size_t keycol,
             std::size_t keywidth, SortMode sortmode, std::size_t blocklines) {
    // A list that cannot be sorted says why on standard error; the list
    // file then stays as it was written (the sorted text replaces it only
    // once it is whole).
    auto failed = [&](const platform::Failure& failure) {
        con.fileerror(failure, _("the list was not sorted and stays as it was written"));
        return -1;
    };
    auto unread = [&](const platform::TextLines& lines) { return failed({listfile, lines.error(), "read"}); };
    auto changed = [&](const platform::TextLines& lines) {
        if (lines.failed()) return unread(lines);
        con.error(text::cformat(_("%s: changed while it was sorted; the list was not sorted"), listfile.c_str()));
        return -1;
    };
    std::optional<platform::TextLines> file;
    if (platform::Expected<platform::TextLines> opened = platform::TextLines::open(listfile)) {
        file.emplace(std::move(*opened));
    } else {
        // No list file: no AK passed, and there is nothing to sort.
        return opened.failure().why == ENOENT ? -1 : failed(opened.failure());
    }
    // The lines are counted first, so that the keys take no more room than
    // they need.
    std::size_t lines = 0;
    while (file->skip()) ++lines;
    if (file->failed()) return unread(*file);
    if (lines > std::numeric_limits<uint32_t>::max()) return failed({listfile, EFBIG});
    if (!file->rewind()) return unread(*file);
    KeyTable keys(keycol, keywidth, lines);
    for (std::size_t i = 0; i < lines; ++i) {
        auto line = file->next();
        if (!line) return changed(*file);  // the list changed or could not be read again
        keys.add(*line);
    }
    const std::vector<uint32_t> place = places(std::move(keys));

    auto out = platform::ReplacementFile::create(listfile, {});
    if (!out) return failed(out.failure());
    if (!out->write(heading(sortmode))) return failed(out->failure());
    con.write("\n");

    // Each block of places is filled by one more pass over the list.
    const std::size_t slots = std::min(lines, std::max<std::size_t>(blocklines, 1));
    std::vector<char> shown(slots * kShown);
    std::vector<uint8_t> length(slots);
    std::string piece;
    for (std::size_t first = 0; first < lines; first += slots) {
        const std::size_t count = std::min(slots, lines - first);
        if (!file->rewind()) return unread(*file);
        std::size_t filled = 0;
        for (std::size_t i = 0; filled < count && i < lines; ++i) {
            // Only the block's lines are read; the others are passed over.
            std::size_t slot = place[i] - first;
            if (place[i] < first || slot >= count) {
                if (!file->skip()) break;
                continue;
            }
            auto line = file->next();
            if (!line) break;
            length[slot] = static_cast<uint8_t>(shownline(*line, sortmode, &shown[slot * kShown]));
            ++filled;
        }
        if (filled != count) return changed(*file);  // the list changed or could not be read again
        for (std::size_t slot = 0; slot < count; ++slot) {
            placelabel(piece, first + slot + 1);
            piece.append(&shown[slot * kShown], length[slot]);
            piece += '\n';
            if (piece.size() >= kPiece || slot + 1 == count) {
                if (!out->write(piece)) return failed(out->failure());
                con.write(piece);
                piece.clear();
            }
        }
    }
    // The list is closed before the new one takes its place: a system that
    // keeps an open file from being replaced would leave it unsorted.
    file.reset();
    return out->commit() ? 0 : failed(out->failure());
}

}  // namespace tavro
