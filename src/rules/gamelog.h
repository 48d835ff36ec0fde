// The game log as the log check needs it: the ranking lines and the money
// lines, read once per run and looked up by AK name and pilot name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tavro {

// Widths of the name columns of the two kinds of line.
constexpr std::size_t kLogNameBytes = 14;
constexpr std::size_t kLogPilotBytes = 18;

// What the log says about one AK: the figures of the last ranking line with
// its name, and the money and MTL of the last money line that followed such a
// ranking line (each ranking line pairs with at most one money line).
struct LogFigures {
    int32_t battles = 0;
    int32_t wins = 0;
    int32_t destroyed = 0;
    int32_t escapes = 0;
    int32_t rankmoney = 0;
    bool moneyfound = false;
    int32_t money = 0;
    int32_t mtl = 0;
};

// A name column as numbers, eight bytes each, the first byte highest: names
// compare as their bytes do, a few numbers at a time.
template <std::size_t N>
struct LogName {
    std::array<uint64_t, (N + 7) / 8> words{};

    static LogName of(std::string_view bytes) {
        LogName name;
        for (std::size_t k = 0; k < 8 * name.words.size(); ++k) {
            uint64_t byte = k < N && k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u;
            name.words[k / 8] = name.words[k / 8] << 8 | byte;
        }
        return name;
    }
    friend bool operator<(const LogName& a, const LogName& b) { return a.words < b.words; }
};

struct GameLogStore {
    struct RankingLine {
        LogName<kLogNameBytes> name;
        uint32_t line;  // place of the line in the log
        int32_t battles, wins, destroyed, escapes, money;
    };
    struct MoneyLine {
        LogName<kLogPilotBytes> pilot;
        uint32_t line;
        int32_t money, mtl;
    };

    std::string path;  // the log this store was read from
    // Each by its name, and the lines of one name in the order of the log:
    // sorted once, then searched, with no table of names to build.
    std::vector<RankingLine> ranking;
    std::vector<MoneyLine> moneylines;

    // Reads the log at the DOS path `path` as an input of the program (one
    // written in UTF-8 converted, with its warning or error on `con`); the
    // failure when it cannot be read, one of no reason when it cannot be
    // used (its error said).
    static platform::Expected<GameLogStore> read(const std::string& path, platform::Console& con);

    // The figures for the AK with these keys, exactly as a reading of the log
    // from its first line to its last would find them.
    LogFigures lookup(std::string_view namekey, std::string_view pilotkey) const;
};

// The key of a name in the log's columns: narrowed to half-width when longer
// than the column, then cut to it or filled with blanks.
std::string logkey(const std::string& name, std::size_t width);

}  // namespace tavro
