/*
 * Compares the figures an AK states for its parts with the catalogue record of the same name. A
 * check first deals with a part that is not fitted, where the part may be missing, then looks the
 * name up and reads the record's figures at fixed byte positions. Full agreement adds the part to
 * the totals; a difference in one figure is enough for a finding that shows what the AK states.
 * The armour and sensor checks go through all records that match, the others use the first. A
 * negative result means that the error report could not be opened.
 */
#include "catalog/checks.h"

#include <algorithm>

#include "catalog/catalogstore.h"
#include "catalog/findings.h"
#include "text/cformat.h"
#include "text/number.h"

namespace tavro {

using text::cformat;

namespace {

// A part found by the prefix rule where the first matching record decides.
const std::string* firstrecord(RunContext& ctx, CatalogKind kind, const std::string& name) {
    // The pointer leads into the stored catalogue and is null when no record starts with the name.
    // A name "AB" also finds a record that begins with "ABC", if that one comes first in the file.
    const Catalog& cat = usecatalog(ctx, kind);
    auto i = cat.firstprefix(name);
    return i ? &cat.record(*i) : nullptr;
}

}  // namespace

int check_comp(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    if (ak.com.empty()) {
        // Every AK has a COM: a missing one is a finding whatever its figures.
        return writefinding(ctx, number, cformat("ＣＯＭ名 : なし : 価格 %4d : 重量 %4d : レベル : %2d\n",
                                                 ak.comprice, ak.comweight, ak.comlevel));
    }
    const std::string* rec = firstrecord(ctx, CatalogKind::comp, ak.com);
    if (!rec) return notincatalog(ctx, number, ak.com);
    // Level in bytes 14-15, weight in 16-19 and price in 20-24 fill the 25-byte record behind the
    // name. The positions have to agree with the record length in the layout table.
    if (recordnumber(*rec, 14, 2) == ak.comlevel && recordnumber(*rec, 16, 4) == ak.comweight &&
        recordnumber(*rec, 20, 5) == ak.comprice) {
        // The AK's figures equal the catalogue's at this point, so it makes no difference which of
        // them are added.
        addtotals(ctx, ak.comweight, ak.comprice);
        return 0;
    }
    return writefinding(ctx, number, cformat("AKDATA : %-14s :価格 %4d :重量 %4d :レベル %2d\n", ak.com.c_str(),
                                             ak.comprice, ak.comweight, ak.comlevel));
}

int check_md(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    // Without a name, figures that are all 0 mean that no MD is fitted, and the catalogue is not
    // even read. A single figure other than 0 is a finding.
    if (ak.md.empty()) {
        if (ak.mdlevel == 0 && ak.mdattack == 0 && ak.mddefence == 0 && ak.mdprice == 0) return 0;
        return writefinding(ctx, number,
                            cformat("ＭＤ名 : なし :価格 %4d :レベル %2d", ak.mdprice, ak.mdlevel) +
                                cformat(" :攻撃修正 %2d :防御修正 %2d\n", ak.mdattack, ak.mddefence));
    }
    const Catalog& cat = usecatalog(ctx, CatalogKind::md);
    // The whole name has to be equal here, so a name that is only the beginning of a catalogue
    // name is not found.
    auto i = cat.firstnamed(ak.md);
    if (!i) return notincatalog(ctx, number, ak.md);
    const std::string& rec = cat.record(*i);
    // Behind the 18 bytes of the name come level, attack and defence with two bytes each, then
    // five bytes of price, 29 in all.
    if (recordnumber(rec, 18, 2) == ak.mdlevel && recordnumber(rec, 20, 2) == ak.mdattack &&
        recordnumber(rec, 22, 2) == ak.mddefence && recordnumber(rec, 24, 5) == ak.mdprice) {
        addtotals(ctx, 0, ak.mdprice);  // an MD weighs nothing
        return 0;
    }
    return writefinding(ctx, number,
                        cformat("AKDATA : %-18s :価格 %4d :レベル %2d", ak.md.c_str(), ak.mdprice, ak.mdlevel) +
                            cformat(" :攻撃修正 %2d :防御修正 %2d\n", ak.mdattack, ak.mddefence));
}

int check_armer(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    if (ak.armourname.empty()) {
        const auto& v = ak.armourval;
        // Only the armour values decide whether armour without a name is reported; price and
        // weight are shown but not tested.
        if (std::all_of(v.begin(), v.end(), [](int16_t x) { return x == 0; })) return 0;
        return writefinding(ctx, number,
                            cformat("装甲名: なし :価格 %4d :重量 %4d", ak.armourprice, ak.armourweight) +
                                cformat(" :各装甲値  %d %d %d %d %d %d %s\n", v[0], v[1], v[2], v[3], v[4], v[5],
                                        ak.note3.c_str()));
    }
    const Catalog& cat = usecatalog(ctx, CatalogKind::armer);
    // Every record that starts with the name is compared and counted: a name
    // that begins several catalogue names agrees or disagrees with each.
    const std::vector<std::size_t> matches = cat.prefixmatches(ak.armourname);
    if (matches.empty()) return notincatalog(ctx, number, ak.armourname);
    // The sum is 64 bits wide so that the products below are formed without overflow before they
    // are cut down.
    int64_t points = 0;
    for (int16_t v : ak.armourval) points += v;
    int result = 0;
    for (std::size_t i : matches) {
        const std::string& rec = cat.record(i);
        if (recordnumber(rec, 20) == ak.armourprice && recordnumber(rec, 23) == ak.armourweight) {
            // The figures are per armour point; the products keep 16 bits.
            addtotals(ctx, text::low16(static_cast<int32_t>(points * ak.armourweight)),
                      text::low16(static_cast<int32_t>(points * ak.armourprice)));
        } else {
            if (writefinding(ctx, number,
                             cformat("AKDATA : %-30s :価格 %4d :重量 %4d\n", ak.armourname.c_str(), ak.armourprice,
                                     ak.armourweight)) < 0) {
                // A report that cannot be opened ends the comparison at once; what earlier records
                // added to the totals stays there.
                return -1;
            }
            // One differing record settles the result, even when a later one agrees.
            result = 1;
        }
    }
    return result;
}

int check_engin(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    // The catalogue's engine names are 8 or 10 bytes long, as its records are full 21-byte pieces.
    // An empty name therefore matches none of them and ends in the entry for a part without a
    // record.
    const std::string name = akenginename(ak.engine);  // an engine is always looked up
    const Catalog& cat = usecatalog(ctx, CatalogKind::engin);
    auto i = cat.firstnamed(name);
    if (!i) return notincatalog(ctx, number, name);
    const std::string& rec = cat.record(*i);
    // Output in bytes 10-13, weight in 14-16 and price in 17-20 follow the ten bytes of the name.
    if (recordnumber(rec, 10, 4) == ak.engoutput && recordnumber(rec, 14, 3) == ak.engweight &&
        recordnumber(rec, 17, 4) == ak.engprice) {
        addtotals(ctx, ak.engweight, ak.engprice);
        return 0;
    }
    // The entry shows the name as it was looked up, without the leading blank unit.
    return writefinding(ctx, number, cformat("AKDATA : %-10s :価格 %4d :重量 %4d :出力 %4d\n", name.c_str(),
                                             ak.engprice, ak.engweight, ak.engoutput));
}

int check_esc(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    if (ak.escape.empty()) {
        // An escape device without a name passes only when modifier, weight and price are all 0.
        if (ak.escmod == 0 && ak.escweight == 0 && ak.escprice == 0) return 0;
        return writefinding(ctx, number,
                            cformat("脱出装置 : なし :価格 %4d :重量 %4d", ak.escprice, ak.escweight) +
                                cformat(" :脱出修正 %2d \n", ak.escmod));
    }
    const std::string* rec = firstrecord(ctx, CatalogKind::esc, ak.escape);
    if (!rec) return notincatalog(ctx, number, ak.escape);
    // The modifier is kept in a variable because the finding prints it again. It stands in bytes
    // 18-19, followed by weight in 20-22 and price in 23-27.
    int16_t catmod = recordnumber(*rec, 18, 2);
    if (catmod == ak.escmod && recordnumber(*rec, 20, 3) == ak.escweight && recordnumber(*rec, 23, 5) == ak.escprice) {
        addtotals(ctx, ak.escweight, ak.escprice);
        return 0;
    }
    // The catalogue's escape modifier goes first, on a line of its own.
    return writefinding(ctx, number,
                        cformat(" :脱出修正 %2d \n", catmod) +
                            cformat("AKDATA : %-18s :価格 %4d :重量 %4d", ak.escape.c_str(), ak.escprice,
                                    ak.escweight) +
                            cformat(" :脱出修正 %2d \n", ak.escmod));
}

int check_mover(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    if (ak.mover.empty()) {
        // All five figures have to be 0 for a mover that is not fitted; a price alone is enough
        // for a finding.
        if (ak.movmove == 0 && ak.movattack == 0 && ak.movdefence == 0 && ak.movweight == 0 && ak.movprice == 0) {
            return 0;
        }
        return writefinding(ctx, number,
                            cformat("補助移動装置 : なし :価格 %4d :重量 %4d", ak.movprice, ak.movweight) +
                                cformat(" :攻撃修正 %2d :防御修正 %2d :移動力 %2d\n", ak.movattack, ak.movdefence,
                                        ak.movmove));
    }
    const std::string* rec = firstrecord(ctx, CatalogKind::mover, ak.mover);
    if (!rec) return notincatalog(ctx, number, ak.mover);
    // The movement figure has a single byte, so the catalogue cannot hold more than 9 there and a
    // stated 10 cannot agree. Attack, defence and weight follow with three bytes each from byte
    // 25, and the price takes bytes 34-38.
    if (recordnumber(*rec, 24, 1) == ak.movmove && recordnumber(*rec, 25, 3) == ak.movattack &&
        recordnumber(*rec, 28, 3) == ak.movdefence && recordnumber(*rec, 31, 3) == ak.movweight &&
        recordnumber(*rec, 34, 5) == ak.movprice) {
        addtotals(ctx, ak.movweight, ak.movprice);
        return 0;
    }
    return writefinding(ctx, number,
                        cformat("AKDATA : %-22s : 価格 %4d : 重量 %4d\n", ak.mover.c_str(), ak.movprice,
                                ak.movweight) +
                            cformat("        攻撃修正 %2d : 防御修正 %2d : 移動力 %2d\n", ak.movattack,
                                    ak.movdefence, ak.movmove));
}

int check_sen(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    // Whether a sensor is fitted shows in its tag, not in its name.
    if (ak.sensortag.empty()) {
        if (ak.senprice == 0 && ak.senweight == 0 && ak.senattack == 0 && ak.sendefence == 0) return 0;
        return writefinding(ctx, number,
                            cformat("センサー名 : なし :価格 %4d :重量 %4d", ak.senprice, ak.senweight) +
                                cformat(" :攻撃修正 %2d :防御修正 %2d\n", ak.senattack, ak.sendefence));
    }
    const Catalog& cat = usecatalog(ctx, CatalogKind::sen);
    // Like the armour, every record that starts with the name is compared.
    const std::vector<std::size_t> matches = cat.prefixmatches(ak.sensor);
    if (matches.empty()) return notincatalog(ctx, number, ak.sensor);
    int result = 0;
    for (std::size_t i : matches) {
        const std::string& rec = cat.record(i);
        // Attack in bytes 22-23, defence in 24-25, weight in 26-28 and price in 29-32 are
        // compared; the last two bytes of the 35 are not read.
        if (recordnumber(rec, 22, 2) == ak.senattack && recordnumber(rec, 24, 2) == ak.sendefence &&
            recordnumber(rec, 26, 3) == ak.senweight && recordnumber(rec, 29, 4) == ak.senprice) {
            // This runs once for each agreeing record, so two of them add the sensor's weight and
            // price twice.
            addtotals(ctx, ak.senweight, ak.senprice);
        } else {
            if (writefinding(ctx, number,
                             cformat("AKDATA : %-22s :価格 %4d :重量 %4d", ak.sensor.c_str(), ak.senprice,
                                     ak.senweight) +
                                 cformat(" :攻撃修正 %2d :防御修正 %2d\n", ak.senattack, ak.sendefence)) < 0) {
                // Stops at the first entry that cannot be written, since the caller has to learn
                // of the failure rather than of a mere difference.
                return -1;
            }
            result = 1;
        }
    }
    return result;
}

int check_turbo(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    if (ak.turbo.empty()) {
        // As with the other optional parts, a missing name is accepted only together with figures
        // of 0.
        if (ak.turboeff == 0 && ak.turboweight == 0 && ak.turboprice == 0) return 0;
        return writefinding(ctx, number,
                            cformat("反応増幅装置 : なし :価格 %4d :重量 %4d", ak.turboprice, ak.turboweight) +
                                cformat(" :効率 %2d\n", ak.turboeff));
    }
    const std::string* rec = firstrecord(ctx, CatalogKind::turbo, ak.turbo);
    if (!rec) return notincatalog(ctx, number, ak.turbo);
    // Efficiency and weight have two bytes each from byte 16 and the price has three from byte 20,
    // which ends the 23-byte record.
    if (recordnumber(*rec, 16, 2) == ak.turboeff && recordnumber(*rec, 18, 2) == ak.turboweight &&
        recordnumber(*rec, 20, 3) == ak.turboprice) {
        addtotals(ctx, ak.turboweight, ak.turboprice);
        return 0;
    }
    return writefinding(ctx, number,
                        cformat("AKDATA : %-22s :価格 %4d :重量 %4d", ak.turbo.c_str(), ak.turboprice,
                                ak.turboweight) +
                            cformat(" :効率 %2d\n", ak.turboeff));
}

}  // namespace tavro
