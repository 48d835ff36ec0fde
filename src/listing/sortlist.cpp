#include "listing/sortlist.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "text/cformat.h"

namespace tavro {

namespace {

// The lines of the text without their line ends; CR bytes are gone already.
std::vector<std::string_view> splitlines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

// What exists of `count` bytes from `pos` on.
std::string_view slice(std::string_view line, std::size_t pos, std::size_t count) {
    if (pos >= line.size()) return {};
    return line.substr(pos, count);
}

// Keys compare as unsigned bytes; a line too short for the key compares as
// if padded with zero bytes, so it sorts before every line that has text
// there.
bool keybefore(std::string_view a, std::string_view b, std::size_t keycol, std::size_t keywidth) {
    a = slice(a, keycol, keywidth);
    b = slice(b, keycol, keywidth);
    for (std::size_t k = 0; k < keywidth; ++k) {
        unsigned ca = k < a.size() ? static_cast<unsigned char>(a[k]) : 0u;
        unsigned cb = k < b.size() ? static_cast<unsigned char>(b[k]) : 0u;
        if (ca != cb) return ca < cb;
    }
    return false;
}

// Shown lines are written in pieces of about this size, so that the list
// is held only once, as it was read.
constexpr std::size_t kPiece = 64 * 1024;

std::string placelabel(std::size_t place) {
    static constexpr std::array<const char*, 9> labels{
        "１ ", "２ ", "３ ", "４ ", "５ ", "６ ", "７ ", "８ ", "９ ",
    };
    if (place >= 1 && place <= labels.size()) return labels[place - 1];
    return text::cformat("%2d ", static_cast<int>(place));
}

const char* heading(uint8_t sortmode) {
    switch (sortmode) {
        case 1: return "ソート：先着順\n";
        case 2: return "ソート：機体価値順\n";
        default: return "ソート：ＩＤ順\n";
    }
}

}  // namespace

int sortlist(platform::Console& con, const std::string& listfile, std::size_t keycol,
             std::size_t keywidth, uint8_t sortmode) {
    auto file = platform::TextReader::open(listfile);
    if (!file) return -1;
    std::vector<std::string_view> lines = splitlines(file->rest());
    // Lines with equal keys keep the order in which they were listed.
    std::stable_sort(lines.begin(), lines.end(), [&](std::string_view a, std::string_view b) {
        return keybefore(a, b, keycol, keywidth);
    });

    if (!platform::writetext(listfile, heading(sortmode))) return -1;
    con.write("\n");
    // The shown lines drop the AK's number and the stamp; the arrival listing
    // shows the value's first five characters instead.
    std::string shown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string body(slice(lines[i], 3, 60));
        if (sortmode == 1) {
            body += ' ';
            body.append(slice(lines[i], 71, 6));
            body += "Cr.";
        }
        shown += text::cformat("%3s%s\n", placelabel(i + 1).c_str(), body.c_str());
        if (shown.size() >= kPiece || i + 1 == lines.size()) {
            if (!platform::appendtext(listfile, shown)) return -1;
            con.write(shown);
            shown.clear();
        }
    }
    return 0;
}

}  // namespace tavro
