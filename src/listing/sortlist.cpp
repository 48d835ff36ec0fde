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

struct ListEntry {
    std::string key;   // compared as unsigned bytes (std::string's ordering)
    std::string line;  // without its line end
};

// The file's lines without their line ends; CR bytes are gone already.
std::optional<std::vector<std::string>> readlines(const std::string& listfile) {
    auto file = platform::TextReader::open(listfile);
    if (!file) return std::nullopt;
    std::vector<std::string> lines;
    while (auto line = file->gets(SIZE_MAX)) {
        if (!line->empty() && line->back() == '\n') line->pop_back();
        lines.push_back(std::move(*line));
    }
    return lines;
}

// A line too short for the key compares as if padded with zero bytes, so it
// sorts before every line that has text there.
std::string sortkey(const std::string& line, std::size_t keycol, std::size_t keywidth) {
    std::string key = keycol < line.size() ? line.substr(keycol, keywidth) : std::string();
    key.resize(keywidth, '\0');
    return key;
}

// What exists of `count` bytes from `pos` on.
std::string_view slice(const std::string& line, std::size_t pos, std::size_t count) {
    if (pos >= line.size()) return {};
    return std::string_view(line).substr(pos, count);
}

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
    auto lines = readlines(listfile);
    if (!lines) return -1;

    std::vector<ListEntry> entries;
    entries.reserve(lines->size());
    for (std::string& line : *lines) {
        std::string key = sortkey(line, keycol, keywidth);
        entries.push_back({std::move(key), std::move(line)});
    }
    // Lines with equal keys keep the order in which they were listed.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ListEntry& a, const ListEntry& b) { return a.key < b.key; });

    // The shown lines drop the AK's number and the stamp; the arrival listing
    // shows the value's first five characters instead.
    std::string shown;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& line = entries[i].line;
        std::string body(slice(line, 3, 60));
        if (sortmode == 1) {
            body += ' ';
            body.append(slice(line, 71, 6));
            body += "Cr.";
        }
        shown += text::cformat("%3s%s\n", placelabel(i + 1).c_str(), body.c_str());
    }

    if (!platform::writetext(listfile, heading(sortmode) + shown)) return -1;
    con.write("\n");
    con.write(shown);
    return 0;
}

}  // namespace tavro
