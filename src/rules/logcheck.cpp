/*
 * Checks the current AK against what the game log holds for it and reports what differs. The log
 * is loaded on first use into the run's stores, then looked up by AK name and pilot name, both
 * fitted to the log's column widths. The record is compared before the money, and a differing
 * record leaves money and MTL untested.
 */
#include "rules/logcheck.h"

#include "listing/errorreport.h"
#include "rules/gamelog.h"
#include "text/cformat.h"

namespace tavro {

namespace {

platform::Expected<const GameLogStore*> gamelog(RunContext& ctx, const std::string& logfile) {
    std::shared_ptr<GameLogStore>& store = ctx.stores.gamelog;
    if (!store || store->path != logfile) {
        // Thrown before any read, so a checking thread leaves the stores and the console
        // untouched; a log already loaded is used there as usual.
        if (ctx.held) throw InputNotRead{};
        auto read = GameLogStore::read(logfile, ctx.con);
        if (!read) return read.failure();
        store = std::make_shared<GameLogStore>(std::move(*read));
    }
    // Borrowed from the store: the pointer holds until a log of another path replaces it.
    return static_cast<const GameLogStore*>(store.get());
}

}  // namespace

platform::Expected<int> check_log(RunContext& ctx, int number, const std::string& logfile) {
    const platform::Expected<const GameLogStore*> read = gamelog(ctx, logfile);
    if (!read) return read.failure();
    const GameLogStore* log = *read;
    AkData& ak = ctx.ak;
    const LogFigures got = log->lookup(logkey(ak.name, kLogNameBytes), logkey(ak.pilot, kLogPilotBytes));

    int result = 1;
    // A ranking money of 0 counts as no ranking data.
    if (got.rankmoney == 0) {
        // Missing data is no disagreement: the AK is only noted.
        if (reportfinding(ctx, number, "ランキングデータが指定ＬＯＧ内にありません。\n") != 0) return -1;
    } else if (ak.battles != got.battles || ak.wins != got.wins || ak.destroyed != got.destroyed ||
               ak.escapes != got.escapes) {
        std::string detail =
            text::cformat("CATALOG:場数 %3d :勝数 %3d :破壊数 %2d :脱出数 %2d\n", got.battles, got.wins,
                          got.destroyed, got.escapes) +
            text::cformat("AKDATA :場数 %3d :勝数 %3d :破壊数 %2d :脱出数 %2d\n", ak.battles, ak.wins,
                          ak.destroyed, ak.escapes);
        if (reportfinding(ctx, number, detail) != 0) return -1;
        result = -1;
    } else {
        // 32-bit sums, wrapping like the program's long arithmetic.
        auto stated = static_cast<int32_t>(static_cast<uint32_t>(ak.value) + static_cast<uint32_t>(ak.money));
        // Logged money 5000 with a logadd of 200 gives 5200, which a value of 3000 plus 2200 money
        // matches.
        auto logged = static_cast<int32_t>(static_cast<uint32_t>(got.rankmoney) + ctx.set.logadd);
        // A negative MTL in the log is a reset, which any AK MTL may follow
        // unless resets are refused.
        bool disagree = stated != logged || (got.moneyfound && got.money != got.rankmoney) ||
                        (got.moneyfound && (got.mtl >= 0 || ctx.set.mtlkeep) && ak.mtl > got.mtl);
        // With 500 logged, an AK MTL of 501 disagrees while 500 or less passes.
        if (disagree) {
            std::string detail = text::cformat("CATALOG:所持金 %5ld :ＭＴＬ %5ld\n", static_cast<long>(logged),
                                               static_cast<long>(got.mtl)) +
                                 text::cformat("AKDATA :所持金 %5ld :ＭＴＬ %5ld\n", static_cast<long>(stated),
                                               static_cast<long>(ak.mtl));
            if (reportfinding(ctx, number, detail) != 0) return -1;
            result = -1;
        }
    }
    // Independent of the outcome above, so one AK can get two entries; this one leaves the result
    // as it is.
    if (!got.moneyfound) {
        if (reportfinding(ctx, number, "Ｃｒ＆ＭＴＬ変動データが指定ＬＯＧ内にありません。\n") != 0) {
            return -1;
        }
    }
    return result;
}

}  // namespace tavro
