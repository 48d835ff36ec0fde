// The lines a message read on a thread of its own says are said again in its
// turn each as the kind it was: an error marks the run, a reason does not,
// a warning is silenced with the other warnings.
#include "mailbox/heldlines.h"

#include <gtest/gtest.h>

namespace tavro::mailbox {
namespace {

TEST(HeldLines, EachLineIsSaidAgainAsItsKind) {
    HeldLines held{platform::HostNames()};
    held.error("M.MBOX: message 2: not read");
    held.error("M.MBOX: message 2: not read");  // the same text twice is two errors
    held.reason("M.MBOX: Permission denied");
    held.warn("M.MBOX: message 3: a part too large");

    platform::BufferConsole loud;
    held.sayon(loud);
    EXPECT_TRUE(loud.failed());
    EXPECT_EQ(loud.errorlines(), 2u);
    EXPECT_EQ(loud.reasonlines(), 1u);
    EXPECT_EQ(loud.errors(),
              "tavro: M.MBOX: message 2: not read\n"
              "tavro: M.MBOX: message 2: not read\n"
              "tavro: M.MBOX: Permission denied\n"
              "tavro: M.MBOX: message 3: a part too large\n");

    platform::BufferConsole quiet({}, true);
    held.sayon(quiet);
    EXPECT_EQ(quiet.errors(),
              "tavro: M.MBOX: message 2: not read\n"
              "tavro: M.MBOX: message 2: not read\n"
              "tavro: M.MBOX: Permission denied\n");
}

TEST(HeldLines, AReasonAloneLeavesTheRunUnmarked) {
    HeldLines held{platform::HostNames()};
    held.reason("M.MBOX: Input/output error");
    platform::BufferConsole con;
    held.sayon(con);
    EXPECT_FALSE(con.failed());
    EXPECT_EQ(con.reasonlines(), 1u);
}

}  // namespace
}  // namespace tavro::mailbox
