// The driver of the game log: through the log check of one AK, as the rule
// check calls it.
//
// An input is the AK's side on its first line, "name,pilot,battles,wins,
// destroyed,escapes,value,money,mtl,logadd,mtlkeep", and the game log after
// it, so that the fuzzer can make the log's lines match the AK or not.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "drivers/drivers.h"
#include "platform/console.h"
#include "platform/textreader.h"
#include "rules/gamelog.h"
#include "rules/logcheck.h"
#include "run/run_context.h"
#include "text/number.h"
#include "text/utf8.h"

namespace tavro::fuzz {

namespace {

bool barsat(const std::string& line, std::initializer_list<std::size_t> at) {
    for (std::size_t p : at)
        if (p >= line.size() || line[p] != '|') return false;
    return true;
}

int32_t column(const std::string& line, std::size_t from, std::size_t width) {
    return text::readnumber(std::string_view(line).substr(from, width));
}

// The log read from its first line to its last, each line tested as a
// ranking line and then as a money line: what the log check must find.
LogFigures readthrough(const std::string& path, const std::string& namekey, const std::string& pilotkey) {
    LogFigures got;
    auto file = platform::TextReader::open(path, platform::HostNames());
    require(file.has_value(), "the game log stays readable");
    bool waiting = false;
    while (auto line = file->gets(256)) {
        if (barsat(*line, {0, 4, 19, 36, 53, 64, 70}) && line->compare(5, 14, namekey) == 0) {
            got.battles = column(*line, 54, 3);
            got.wins = column(*line, 57, 3);
            got.destroyed = column(*line, 60, 2);
            got.escapes = column(*line, 62, 2);
            got.rankmoney = column(*line, 65, 5);
            waiting = true;
        }
        if (barsat(*line, {1, 20, 31, 47, 75}) && line->compare(2, 18, pilotkey) == 0 && waiting) {
            got.money = column(*line, 42, 5);
            got.mtl = column(*line, 65, 6);
            got.moneyfound = true;
            waiting = false;
        }
    }
    return got;
}

// The text as the log check reads it (a text file: CRs dropped, 0x1A ends
// it) begins with the UTF-8 byte-order mark, and the rest is not UTF-8.
bool claimsutf8badly(std::string_view input) {
    std::string text(input.substr(0, input.find('\x1A')));
    std::erase(text, '\r');
    return text.starts_with("\xEF\xBB\xBF") && !text::isutf8(std::string_view(text).substr(3));
}

}  // namespace

void drivegamelog(std::string_view input) {
    std::size_t eol = input.find('\n');
    std::string_view line = input.substr(0, eol);
    input.remove_prefix(eol == std::string_view::npos ? input.size() : eol + 1);
    std::vector<std::string> f;
    for (;;) {
        std::size_t comma = line.find(',');
        f.emplace_back(line.substr(0, std::min<std::size_t>(comma, 31)));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    f.resize(11);
    auto num = [&](std::size_t i) { return text::readnumber(f[i]); };

    platform::BufferConsole con;
    RunContext ctx(con);
    ctx.files.errfile = scratchdir() + "/_TAVRO.ERR";
    ::unlink(ctx.files.errfile.c_str());
    ctx.ak.name = f[0];
    ctx.ak.pilot = f[1];
    ctx.ak.battles = text::low16(num(2));
    ctx.ak.wins = text::low16(num(3));
    ctx.ak.destroyed = text::low16(num(4));
    ctx.ak.escapes = text::low16(num(5));
    ctx.ak.value = num(6);
    ctx.ak.money = num(7);
    ctx.ak.mtl = num(8);
    ctx.set.logadd = static_cast<uint16_t>(text::low16(num(9)));
    ctx.set.mtlkeep = num(10) != 0;
    ctx.set.logon = true;

    const std::string log = put("GAME.LOG", input);
    const platform::Expected<int> checked = check_log(ctx, 1, log);
    // A log the program refuses for its contents (UTF-8 that cannot become
    // Shift-JIS) is not used, with an error naming it: the check answers a
    // failure without a reason, and the rule check ends the run.
    if (!checked) {
        require(checked.failure().why == platform::kNoFailure, "a log that is there fails only for its contents");
        const std::string& errors = con.errors();
        require(errors.find(log + ":") != std::string::npos && errors.find("the file is not used") != std::string::npos,
                "a log the check does not use is named in an error");
        require(ctx.stores.gamelog == nullptr, "a log that is not used is not kept");
        return;
    }
    const int result = *checked;
    require(!claimsutf8badly(input), "a log that begins with the UTF-8 byte-order mark and is no UTF-8 is not used");
    require(result == 1 || result == -1, "the log check answers 1 or -1 when the log and the report open");
    require(::access(ctx.files.errfile.c_str(), F_OK) == 0 || result == 1,
            "a disagreement is written to the report");
    ::unlink(ctx.files.errfile.c_str());

    // The log kept for the run, looked up by name and pilot, against the log
    // read through.
    require(ctx.stores.gamelog != nullptr, "the log check keeps the log it read");
    const std::string namekey = logkey(ctx.ak.name, kLogNameBytes);
    const std::string pilotkey = logkey(ctx.ak.pilot, kLogPilotBytes);
    LogFigures kept = ctx.stores.gamelog->lookup(namekey, pilotkey);
    LogFigures read = readthrough(log, namekey, pilotkey);
    require(kept.battles == read.battles && kept.wins == read.wins && kept.destroyed == read.destroyed &&
                kept.escapes == read.escapes && kept.rankmoney == read.rankmoney,
            "the ranking figures of the log kept are those of the log read through");
    require(kept.moneyfound == read.moneyfound && kept.money == read.money && kept.mtl == read.mtl,
            "the money line of the log kept is that of the log read through");
}

}  // namespace tavro::fuzz
