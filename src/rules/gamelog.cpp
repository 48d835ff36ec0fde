#include "rules/gamelog.h"

#include <array>

#include "akdata/narrow.h"
#include "platform/utf8input.h"
#include "text/number.h"

namespace tavro {

namespace {

// Lines are read like fgets into a buffer of this size, so a longer line is
// taken as several.
constexpr std::size_t kLineBuffer = 256;

constexpr std::array<std::size_t, 7> kRankingBars{0, 4, 19, 36, 53, 64, 70};
constexpr std::array<std::size_t, 5> kMoneyBars{1, 20, 31, 47, 75};

// The columns are fixed byte positions: a bar is the byte at its position,
// whatever stands before it. The game cuts names to their column and may
// leave half a double-byte character right before a bar.
template <std::size_t N>
bool bars(std::string_view line, const std::array<std::size_t, N>& at) {
    for (std::size_t p : at) {
        if (p >= line.size() || line[p] != '|') return false;
    }
    return true;
}

int32_t number(std::string_view line, std::size_t from, std::size_t width) {
    return text::readnumber(line.substr(from, width));
}

}  // namespace

std::string logkey(const std::string& name, std::size_t width) {
    std::string key = name.size() > width ? narrow(name) : name;
    key.resize(width, ' ');
    return key;
}

std::optional<GameLogStore> GameLogStore::read(const std::string& path, platform::Console& con) {
    std::optional<platform::TextReader> file = platform::openinput(path, con).text;
    if (!file) return std::nullopt;
    GameLogStore store;
    store.path = path;
    uint32_t place = 0;
    while (auto got = file->gets(kLineBuffer)) {
        std::string_view line = *got;
        if (bars(line, kRankingBars)) {
            store.ranking[std::string(line.substr(5, kLogNameBytes))].push_back(
                {place, number(line, 54, 3), number(line, 57, 3), number(line, 60, 2), number(line, 62, 2),
                 number(line, 65, 5)});
        }
        if (bars(line, kMoneyBars)) {
            store.moneylines[std::string(line.substr(2, kLogPilotBytes))].push_back(
                {place, number(line, 42, 5), number(line, 65, 6)});
        }
        ++place;
    }
    return store;
}

LogFigures GameLogStore::lookup(const std::string& namekey, const std::string& pilotkey) const {
    LogFigures got;
    auto r = ranking.find(namekey);
    if (r == ranking.end()) return got;  // no ranking line: no money line can pair either
    static const std::vector<MoneyLine> none;
    auto m = moneylines.find(pilotkey);
    const std::vector<RankingLine>& ranks = r->second;
    const std::vector<MoneyLine>& moneys = m == moneylines.end() ? none : m->second;

    // Both lists in the order of the log; a line of both kinds is a ranking
    // line first, so it can pair with itself.
    bool waiting = false;
    std::size_t i = 0, j = 0;
    while (i < ranks.size() || j < moneys.size()) {
        if (i < ranks.size() && (j == moneys.size() || ranks[i].line <= moneys[j].line)) {
            const RankingLine& rank = ranks[i++];
            got.battles = rank.battles;
            got.wins = rank.wins;
            got.destroyed = rank.destroyed;
            got.escapes = rank.escapes;
            got.rankmoney = rank.money;
            waiting = true;
        } else {
            const MoneyLine& money = moneys[j++];
            if (waiting) {
                got.money = money.money;
                got.mtl = money.mtl;
                got.moneyfound = true;
                waiting = false;
            }
        }
    }
    return got;
}

}  // namespace tavro
