/*
 * Compares an AK's frame with its catalogue record by bringing both into the same set of figures
 * and testing them for equality in one step. The name is first cut to its catalogue form, which
 * also tells whether the variant's surcharge applies. On a difference both sets are printed, the
 * AK's above the catalogue's.
 */
#include "catalog/catalogstore.h"
#include "catalog/checks.h"
#include "catalog/findings.h"
#include "text/cformat.h"
#include "text/number.h"

namespace tavro {

using text::cformat;

namespace {

// The frame's figures, the AK's or the catalogue's, in the order the detail
// lines show them.
struct FrameFigures {
    int16_t price, weight, level, def;
    int16_t head, arm1, arm2, torso, leg1, leg2;
    // The comparison covers each field, so a figure added to the struct is checked as well.
    bool operator==(const FrameFigures&) const = default;
};

std::string framelines(const char* label, const std::string& name, const FrameFigures& f) {
    return cformat("%s %-20s :価格 %4d :重量 %4d :レベル %2d", label, name.c_str(), f.price, f.weight, f.level) +
           cformat(" :防御修正 %3d \n", f.def) +
           cformat("        耐久値 頭:%3d 腕:%3d %3d 胴:%3d 脚:%3d %3d\n", f.head, f.arm1, f.arm2, f.torso, f.leg1,
                   f.leg2);
}

}  // namespace

int check_mf(RunContext& ctx, int number) {
    const AkData& ak = ctx.ak;
    // An empty frame name finds a record only if one begins without a double-byte character.
    const FrameLookup lookup = akframename(ak.frame);  // a frame is always looked up
    const Catalog& cat = usecatalog(ctx, CatalogKind::mf);
    auto i = cat.firstnamed(lookup.name);
    if (!i) return notincatalog(ctx, number, lookup.name);
    const std::string& rec = cat.record(*i);

    // The ／ＭＣ variant costs 200 more than its catalogue frame.
    int16_t price = recordnumber(rec, 14, 5);
    // A catalogue price of 1000 becomes 1200 here, before the comparison, so the AK has to state
    // the raised price.
    if (lookup.variant) price = text::low16(price + 200);
    const int16_t arm = recordnumber(rec, 28, 3), leg = recordnumber(rec, 34, 3);
    // The record holds one figure for the arms and one for the legs; each stands for both sides.
    // The level comes last in the record, in bytes 37-38.
    const FrameFigures official{price, recordnumber(rec, 19, 3), recordnumber(rec, 37, 2), recordnumber(rec, 22, 3),
                                recordnumber(rec, 25, 3), arm, arm, recordnumber(rec, 31, 3), leg, leg};
    const auto& d = ak.durability;  // head, arm, arm, leg, leg, torso
    // The indices are out of sequence because the struct has the torso before the legs.
    const FrameFigures stated{ak.frameprice, ak.frameweight, ak.framelevel, ak.framedef,
                              d[0], d[1], d[2], d[5], d[3], d[4]};

    if (official == stated) {
        addtotals(ctx, ak.frameweight, ak.frameprice);
        return 0;
    }
    std::string catname = framename(rec) + (lookup.variant ? "／ＭＣ" : "");
    return writefinding(ctx, number,
                        framelines("AKDATA :", ak.frame, stated) + framelines("CATALOG:", catname, official));
}

}  // namespace tavro
