#include "rules/rulecheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "akdata/weaponname.h"
#include "listing/errorreport.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "rules/logcheck.h"
#include "rules/typecodes.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// A frame of the ／ＭＣ kind: its name ends in these six bytes.
constexpr std::string_view kMcFrame = "／ＭＣ";
constexpr std::string_view kShield = "盾";

// The name list compares texts over the 30 bytes a name entry holds, each
// filled with blanks.
using NameItem = std::array<char, kBanNameBytes>;

// Written where it is wanted: a name item just made byte by byte is slow to
// copy.
void item30(std::string_view text, NameItem& item) {
    item.fill(' ');
    text = text.substr(0, item.size());
    std::copy(text.begin(), text.end(), item.begin());
}

// Fifteen items against every entry of the list, for every AK: their first
// eight bytes as one number tell most apart, the fixed 30 bytes the rest.
uint64_t itemhead(const NameItem& item) {
    uint64_t head;
    std::memcpy(&head, item.data(), sizeof head);
    return head;
}
bool sameitem(const NameItem& a, uint64_t ahead, const NameItem& b, uint64_t bhead) {
    return ahead == bhead && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// The weapon's type set: one bit for each two-byte unit of its type letters.
void buildtypes(TypeSet& work, const std::string& type) {
    work = kNoTypes;
    for (std::size_t k = 0; k < type.size(); k += 2) typebit(work, typecode(type, k));
}

bool fires(const WeaponSlot& slot) {
    for (int16_t rate : slot.hitrate) {
        if (rate != 0) return true;
    }
    return false;
}

// The number of "盾" units in the type letters, two bytes at a time.
int shieldunits(const std::string& type) {
    int n = 0;
    for (std::size_t k = 0; k + 1 < type.size(); k += 2) {
        if (text::unitat(type, k, kShield)) ++n;
    }
    return n;
}

bool outside(uint16_t v, uint16_t lo, uint16_t hi) { return v > hi || v < lo; }
uint16_t u16(int16_t v) { return static_cast<uint16_t>(v); }

// The fifteen texts of an AK that the name list is compared with.
std::array<NameItem, 15> nameitems(const AkData& ak) {
    std::array<NameItem, 15> items;
    static_assert(kWeaponNameBytes == kBanNameBytes);
    for (std::size_t j = 0; j < 6; ++j) weaponbase(ak.w[j], items[j]);
    std::string_view frame = ak.frame;
    if (frame.ends_with(kMcFrame)) frame.remove_suffix(kMcFrame.size());
    // The COM is compared in two places; a match is reported at the later one.
    const std::string_view parts[9] = {ak.com,    ak.md,    ak.armourname, ak.com,     ak.engine,
                                       ak.escape, frame,    ak.mover,      ak.sensortag};
    for (std::size_t k = 0; k < 9; ++k) item30(parts[k], items[6 + k]);
    return items;
}

// A finding of the first-weapon test reaches the console only; whoever
// follows the run hears of it too.
void consolefinding(RunContext& ctx, const std::string& text) {
    ctx.con.write(text);
    ctx.watcher().consolefinding(text);
}

// Rule findings keep the text of the last one only.
struct Findings {
    std::string detail;
    int result = 0;

    void found(std::string text) {
        detail = std::move(text);
        result = 1;
    }
};

// Value and weight: a breach of either ends the rule tests at once.
bool valueweight(const RunContext& ctx, Findings& f) {
    const Settings& set = ctx.set;
    const AkData& ak = ctx.ak;
    auto value = static_cast<uint32_t>(ak.value);
    if (value > set.max || value < set.min) {
        f.found(text::cformat("機体価値が違います。  %ldCr\n", static_cast<long>(ak.value)));
        return false;
    }
    if (outside(u16(ak.weight), set.weightmin, set.weightmax)) {
        f.found(text::cformat("機体重量が違います。  %d\n", ak.weight));
        return false;
    }
    return true;
}

// The weapon data version, which ends the rule tests too. An empty version,
// or one that begins the required version, passes.
bool version(const RunContext& ctx, Findings& f) {
    const Settings& set = ctx.set;
    const AkData& ak = ctx.ak;
    if (set.verset && std::string_view(set.wepver).substr(0, ak.ver.size()) != ak.ver) {
        f.found(text::cformat("武器バージョン違反。  Ver.%s\n", ak.ver.c_str()));
        return false;
    }
    return true;
}

void recordlimits(const RunContext& ctx, Findings& f) {
    const Settings& set = ctx.set;
    const AkData& ak = ctx.ak;
    if (outside(u16(ak.battles), set.expmin, set.expmax)) {
        f.found(text::cformat("戦歴が違います。      %d\n", ak.battles));
    }
    if (outside(u16(ak.speed), set.spdmin, set.spdmax)) {
        f.found(text::cformat("反応速度が違います。  %d\n", ak.speed));
    }
    if (outside(u16(ak.wins), set.winmin, set.winmax)) {
        f.found(text::cformat("勝ち数が違います。    %d\n", ak.wins));
    }
}

// The stated value and weight against what the catalogue and weapon checks
// found; shown only when no other rule was broken before.
void totals(const RunContext& ctx, Findings& f) {
    const AkData& ak = ctx.ak;
    int16_t perf = reactperf(ctx);
    if ((ak.value != ctx.sumprice || ak.weight != ctx.sumweight) && f.result == 0) {
        f.found(text::cformat("AKDATA : 価格 %6ld :重量 %4d :反応性能 %3d :移動力 %2d\n",
                              static_cast<long>(ctx.sumprice), ctx.sumweight, perf, perf / 20 + 1));
    }
}

// Shield total, banned types, range, first weapon and use count, slot by slot.
uint16_t weapons(RunContext& ctx, Findings& f) {
    Settings& set = ctx.set;
    const AkData& ak = ctx.ak;
    uint16_t shields = 0;
    for (int j = 0; j < 6; ++j) {
        const WeaponSlot& slot = ak.w[static_cast<std::size_t>(j)];
        if (slot.name.empty()) continue;
        const char* name = slot.name.c_str();
        for (int n = shieldunits(slot.type); n > 0; --n) shields = static_cast<uint16_t>(shields + slot.behit);

        buildtypes(set.typework, slot.type);
        if (set.bantypeon && meets(set.typework, set.bantype1) && meets(set.typework, set.bantype2)) {
            f.found(text::cformat("武器タイプ違反。      %d)%-30s  %s\n", j + 1, name, slot.type.c_str()));
            continue;  // a refused weapon takes no further part, not even as the first weapon
        }
        if (set.rangeon) {
            // A target outside the nine ranges names no hit rate: it cannot be aimed.
            int16_t t = slot.target;
            bool bad = t < 1 || t > 9 || slot.hitrate[static_cast<std::size_t>(t - 1)] == 0 ||
                       u16(t) > set.range;
            if (bad) f.found(text::cformat("攻撃レンジ違反。      %d)%-30s 攻撃目標:%d\n", j + 1, name, t));
        }
        if ((set.firstneedpend || set.firstbanpend) && check_first(ctx, j) == 1) f.result = 1;
        if (u16(slot.usecount) >= set.usemax || u16(slot.usecount) < set.usemin) {
            f.found(text::cformat("武装の使用回数違反。  %d)%-30s  %d\n\n", j + 1, name, slot.usecount));
        }
    }
    return shields;
}

void namelist(const RunContext& ctx, Findings& f) {
    const Settings& set = ctx.set;
    if (set.bancount <= 0) return;
    const std::array<NameItem, 15> items = nameitems(ctx.ak);
    std::array<uint64_t, 15> heads;
    for (std::size_t k = 0; k < items.size(); ++k) heads[k] = itemhead(items[k]);
    for (int i = 0; i < set.bancount && i < kBanListSize; ++i) {
        const std::string& entry = set.banlist[static_cast<std::size_t>(i)];
        if (entry.empty()) continue;
        NameItem name;
        item30(std::string_view(entry).substr(1), name);
        const uint64_t head = itemhead(name);
        if (entry[0] == '-') {
            for (std::size_t k = 0; k < items.size(); ++k) {
                if (sameitem(items[k], heads[k], name, head)) {
                    f.found(text::cformat("使用禁止武器違反。    %d)%-30.30s\n", static_cast<int>(k + 1),
                                          items[k].data()));
                }
            }
        } else if (entry[0] == '+') {
            bool present = false;
            for (std::size_t k = 0; k < items.size(); ++k) present = present || sameitem(items[k], heads[k], name, head);
            // A required name that is missing is reported past the last item,
            // with the text of the last item and no type letters.
            if (!present) {
                f.found(text::cformat("武器タイプ違反。      %d)%-30.30s  %s\n", 16, items[14].data(), ""));
            }
        }
    }
}

}  // namespace

int16_t reactperf(const RunContext& ctx) {
    const AkData& ak = ctx.ak;
    int32_t m = ak.mtl;
    int32_t base = 0;
    if (m != 0) {
        int64_t magnitude = m < 0 ? -static_cast<int64_t>(m) : m;
        auto root = static_cast<int32_t>(std::sqrt(std::sqrt(static_cast<double>(magnitude / 10))));
        base = m < 0 ? -root : root;
    }
    int16_t perf = static_cast<int16_t>(base);
    if (ak.engoutput == 0) return perf;
    if (ak.engoutput >= ctx.sumweight) {
        // The program's arithmetic is 16-bit: the product wraps from a weight of 328 on.
        auto product = static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(ctx.sumweight) * 100));
        int32_t q = static_cast<int16_t>(static_cast<int32_t>(product) / ak.engoutput);
        perf = static_cast<int16_t>(perf + 100 - q);
    }
    for (std::size_t k = 0; k + kMcFrame.size() <= ak.frame.size(); k += 2) {
        if (std::string_view(ak.frame).substr(k, kMcFrame.size()) == kMcFrame) {
            perf = static_cast<int16_t>(perf + 5);
            break;
        }
    }
    return perf;
}

int check_first(RunContext& ctx, int slotindex) {
    Settings& set = ctx.set;
    const WeaponSlot& slot = ctx.ak.w[static_cast<std::size_t>(slotindex)];
    buildtypes(set.typework, slot.type);
    // A named weapon of a required type settles that test even unfired.
    if (meets(set.typework, set.firstneed1)) set.firstneedpend = false;
    if (!fires(slot)) return 0;

    int fault = 0;
    auto report = [&] {
        consolefinding(ctx, text::cformat("第一使用タイプ違反。  %d)%-30s  %s\n\n", slotindex + 1, slot.name.c_str(),
                                          slot.type.c_str()));
        fault = 1;
    };
    if (set.firstneedpend) {
        bool second = set.firstneed2 != kAllTypes;
        if (!(second && covers(set.typework, set.firstneed2))) report();
        set.firstneedpend = false;
    }
    if (set.firstbanpend) {
        if (meets(set.typework, set.firstban1) && meets(set.typework, set.firstban2)) report();
        set.firstbanpend = false;
    }
    return fault;
}

int check_rule(RunContext& ctx, int number) {
    Settings& set = ctx.set;
    Findings f;
    if (set.firstneedon) set.firstneedpend = true;
    if (set.firstbanon) set.firstbanpend = true;

    bool goon = valueweight(ctx, f);
    if (goon) {
        recordlimits(ctx, f);
        goon = version(ctx, f);
    }
    if (goon) {
        if (set.wepmode == WepMode::inuse) totals(ctx, f);
        uint16_t shields = weapons(ctx, f);
        namelist(ctx, f);
        if (set.firstneedpend || set.firstbanpend) {
            // No weapon that was looked at fires.
            consolefinding(ctx, "第一使用タイプ違反。  \n\n");
            f.result = 1;
        }
        if (outside(shields, set.grdmin, set.grdmax)) {
            f.found(text::cformat("盾防御率が違います。  %d%%\n\n", shields));
        }
        if (set.turboban && !ctx.ak.turbo.empty()) {
            f.found(text::cformat("武装違反。：反応増幅装置（%s）\n", ctx.ak.turbo.c_str()));
        }
        if (set.logon) {
            const platform::Expected<int> log = check_log(ctx, number, set.logfile);
            if (!log) {
                ctx.con.write("ログファイル読み込み失敗。\n");
                // A log refused for its contents has had its error said.
                if (log.failure().why != platform::kNoFailure) ctx.con.reason(log.failure());
                ctx.con.flush();
                platform::exitprogram(platform::kFailed);
            }
            if (*log == -1) f.result = 1;
        }
    }
    if (!f.detail.empty() && reportfinding(ctx, number, f.detail) != 0) return -1;
    return f.result;
}

}  // namespace tavro
