/*
 * Finds the equipment flags that a weapon's mount text calls for and reports the weapon when they
 * forbid it. The start of the mount text picks the case: two hands on their own, the single places
 * through kPlaces. Either case only fills the detail text; one that is not empty is the finding,
 * handed to reportfinding at the end.
 */
#include "weapon/mount.h"

#include <array>
#include <string_view>

#include "listing/errorreport.h"
#include "text/cformat.h"

namespace tavro {

namespace {

// Ties a mount text to an index into equipflag, not to a flag value.
struct Place {
    std::string_view mount;  // the first two characters of the mount text
    int flag;                // the equipment flag it needs
};

// "両手" needs either hand and is handled on its own.
constexpr std::array<Place, 6> kPlaces{{
    {"右手", 0},
    {"左手", 1},
    {"右腕", 2},
    {"左腕", 3},
    {"右肩", 4},
    {"左肩", 5},
}};

}  // namespace

int check_mount(RunContext& ctx, int number, int slot, const std::string& basename) {
    const AkData& ak = ctx.ak;
    const std::string& mount = ak.w[static_cast<std::size_t>(slot - 1)].mount;
    // Four bytes are two double-byte characters; whatever follows them plays no part in the
    // choice. A shorter text is taken whole and matches no place.
    const std::string_view head = std::string_view(mount).substr(0, 4);
    std::string detail;
    if (head == "両手") {
        // One hand with a nonzero flag is enough; only two zeros make a finding.
        if (ak.equipflag[0] == 0 && ak.equipflag[1] == 0) {
            detail = text::cformat("AKDATA : %d)%s : 装備フラグ : %s : %d %d\n", slot, basename.c_str(),
                                   mount.c_str(), ak.equipflag[0], ak.equipflag[1]);
        }
    } else {
        for (const Place& place : kPlaces) {
            if (head != place.mount) continue;
            int16_t flag = ak.equipflag[static_cast<std::size_t>(place.flag)];
            if (flag == 0) {
                detail = text::cformat("AKDATA : %d)%s : 装備フラグ : %s : %d\n", slot, basename.c_str(),
                                       mount.c_str(), flag);
            }
            break;
        }
    }
    // A mount text that matches no place also ends here and counts as allowed.
    if (detail.empty()) return 0;
    if (reportfinding(ctx, number, detail) != 0) return -1;
    return 1;
}

}  // namespace tavro
