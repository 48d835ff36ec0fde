// The game log as the log check needs it: the ranking lines and the money
// lines, read once per run and looked up by AK name and pilot name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

struct GameLogStore {
    struct RankingLine {
        uint32_t line;  // place of the line in the log
        int32_t battles, wins, destroyed, escapes, money;
    };
    struct MoneyLine {
        uint32_t line;
        int32_t money, mtl;
    };

    std::string path;  // the log this store was read from
    std::unordered_map<std::string, std::vector<RankingLine>> ranking;  // by 14-byte AK name
    std::unordered_map<std::string, std::vector<MoneyLine>> moneylines;  // by 18-byte pilot name

    // Reads the log at the DOS path `path` as an input of the program (one
    // written in UTF-8 converted, with its warning or error on `con`);
    // nothing when it cannot be read or used.
    static std::optional<GameLogStore> read(const std::string& path, platform::Console& con);

    // The figures for the AK with these keys, exactly as a reading of the log
    // from its first line to its last would find them.
    LogFigures lookup(const std::string& namekey, const std::string& pilotkey) const;
};

// The key of a name in the log's columns: narrowed to half-width when longer
// than the column, then cut to it or filled with blanks.
std::string logkey(const std::string& name, std::size_t width);

}  // namespace tavro
