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
#include "rules/logcheck.h"
#include "run/run_context.h"
#include "text/number.h"

namespace tavro::fuzz {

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

    int result = check_log(ctx, 1, put("GAME.LOG", input));
    require(result == 1 || result == -1, "the log check answers 1 or -1 when the log and the report open");
    require(::access(ctx.files.errfile.c_str(), F_OK) == 0 || result == 1,
            "a disagreement is written to the report");
    ::unlink(ctx.files.errfile.c_str());
}

}  // namespace tavro::fuzz
