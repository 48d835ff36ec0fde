// The table of unfinished files that a stop's handler removes: exactly the
// names still registered, past the first block of slots, with slots given
// back and taken again.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/interrupt.h"

namespace tavro::platform {
namespace {

std::multiset<std::string>& seen() {
    static std::multiset<std::string> s;
    return s;
}

void collect(const char* name) { seen().insert(name); }

std::multiset<std::string> intable() {
    seen().clear();
    eachunfinished(collect, Hold::none);
    return seen();
}

TEST(Unfinished, TheTableHoldsTheNamesStillUnfinished) {
    std::vector<Unfinished> files;
    std::multiset<std::string> live;
    for (int n = 0; n < 700; ++n) {
        const std::string name = "/tmp/.AK" + std::to_string(n) + ".DAT.XXXXXX";
        files.emplace_back(name);
        live.insert(name);
    }
    EXPECT_EQ(intable(), live);
    // Every third one finished: its slot is free, and taken by a new name.
    for (int n = 0; n < 700; n += 3) {
        files[static_cast<std::size_t>(n)].finished();
        live.erase(live.find("/tmp/.AK" + std::to_string(n) + ".DAT.XXXXXX"));
    }
    EXPECT_EQ(intable(), live);
    for (int n = 0; n < 100; ++n) {
        files.emplace_back("/tmp/_TAVRO-" + std::to_string(n) + ".$$$");
        live.insert("/tmp/_TAVRO-" + std::to_string(n) + ".$$$");
    }
    EXPECT_EQ(intable(), live);
    // Moved, a name stays once; dropped with its last owner.
    Unfinished moved = std::move(files.back());
    files.pop_back();
    EXPECT_EQ(intable(), live);
    moved = Unfinished();
    live.erase(live.find("/tmp/_TAVRO-99.$$$"));
    EXPECT_EQ(intable(), live);
    files.clear();
    EXPECT_TRUE(intable().empty());
}

}  // namespace
}  // namespace tavro::platform
