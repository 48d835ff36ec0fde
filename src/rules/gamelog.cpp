#include "rules/gamelog.h"

#include <algorithm>
#include <array>
#include <type_traits>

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

platform::Expected<GameLogStore> GameLogStore::read(const std::string& path, platform::Console& con) {
    platform::InputFile in = platform::openinput(path, con);
    if (!in.text) return in.failure;
    std::optional<platform::TextReader>& file = in.text;
    GameLogStore store;
    store.path = path;
    // The lines as fgets with a buffer of kLineBuffer bytes would read them,
    // seen in place.
    std::string_view rest = file->rest();
    for (uint32_t place = 0; !rest.empty(); ++place) {
        std::size_t lf = rest.substr(0, kLineBuffer - 1).find('\n');
        const std::string_view line = rest.substr(0, lf == std::string_view::npos ? kLineBuffer - 1 : lf + 1);
        rest.remove_prefix(line.size());
        if (bars(line, kRankingBars)) {
            RankingLine& r = store.ranking.emplace_back();
            r.name = LogName<kLogNameBytes>::of(line.substr(5, kLogNameBytes));
            r.line = place;
            r.battles = number(line, 54, 3);
            r.wins = number(line, 57, 3);
            r.destroyed = number(line, 60, 2);
            r.escapes = number(line, 62, 2);
            r.money = number(line, 65, 5);
        }
        if (bars(line, kMoneyBars)) {
            MoneyLine& m = store.moneylines.emplace_back();
            m.pilot = LogName<kLogPilotBytes>::of(line.substr(2, kLogPilotBytes));
            m.line = place;
            m.money = number(line, 42, 5);
            m.mtl = number(line, 65, 6);
        }
    }
    // Stable: the lines of one name stay in the order of the log.
    std::stable_sort(store.ranking.begin(), store.ranking.end(),
                     [](const RankingLine& a, const RankingLine& b) { return a.name < b.name; });
    std::stable_sort(store.moneylines.begin(), store.moneylines.end(),
                     [](const MoneyLine& a, const MoneyLine& b) { return a.pilot < b.pilot; });
    return store;
}

namespace {

// The lines of one name, in the order of the log.
template <class Line, std::size_t N>
std::pair<const Line*, const Line*> named(const std::vector<Line>& lines, LogName<N> Line::*column,
                                          std::string_view key) {
    if (key.size() != N) return {nullptr, nullptr};
    const LogName<N> want = LogName<N>::of(key);
    auto [first, last] = std::equal_range(lines.begin(), lines.end(), want, [&](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Line>) {
            return a.*column < b;
        } else {
            return a < b.*column;
        }
    });
    return {lines.data() + (first - lines.begin()), lines.data() + (last - lines.begin())};
}

}  // namespace

LogFigures GameLogStore::lookup(std::string_view namekey, std::string_view pilotkey) const {
    LogFigures got;
    auto [rank, rankend] = named(ranking, &RankingLine::name, namekey);
    if (rank == rankend) return got;  // no ranking line: no money line can pair either
    auto [money, moneyend] = named(moneylines, &MoneyLine::pilot, pilotkey);

    // Both lists in the order of the log; a line of both kinds is a ranking
    // line first, so it can pair with itself.
    bool waiting = false;
    while (rank != rankend || money != moneyend) {
        if (rank != rankend && (money == moneyend || rank->line <= money->line)) {
            got.battles = rank->battles;
            got.wins = rank->wins;
            got.destroyed = rank->destroyed;
            got.escapes = rank->escapes;
            got.rankmoney = rank->money;
            waiting = true;
            ++rank;
        } else {
            if (waiting) {
                got.money = money->money;
                got.mtl = money->mtl;
                got.moneyfound = true;
                waiting = false;
            }
            ++money;
        }
    }
    return got;
}

}  // namespace tavro
