/*
 * Checks that environment values are read unchanged, and how a program's exit status is carried
 * and then narrowed for the shell.
 */
#include "platform/env.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/exit.h"
#include "support/hostfs.h"

namespace tavro::platform {
namespace {

TEST(Env, UnsetReadsEmpty) {
    test::unsetvar("TAVRO_TEST_UNSET");
    EXPECT_EQ(getenv("TAVRO_TEST_UNSET"), "");
}

TEST(Env, ReadsTheValueAsItIs) {
    test::setvar("TAVRO_TEST_VALUE", "C:\\QZ46\\機体 ");
    EXPECT_EQ(getenv("TAVRO_TEST_VALUE"), "C:\\QZ46\\機体 ");
    test::setvar("TAVRO_TEST_VALUE", "");
    EXPECT_EQ(getenv("TAVRO_TEST_VALUE"), "");
    test::unsetvar("TAVRO_TEST_VALUE");
}

// A stopped run (the program's 256) is 1, not the 0 of its low eight bits.
TEST(Exit, ShellSeesTheLowEightBits) {
    EXPECT_EQ(shellstatus(0), 0);
    EXPECT_EQ(shellstatus(kStopped), 1);
    // 512 is 2 * 256, so it gives 0: the 1 for kStopped does not extend to other multiples of 256.
    EXPECT_EQ(shellstatus(512), 0);
    EXPECT_EQ(shellstatus(-1), 255);
    EXPECT_EQ(shellstatus(-2), 254);
}

TEST(Exit, ExitprogramCarriesItsStatus) {
    try {
        exitprogram(-2);
        FAIL() << "exitprogram returned";
    } catch (const ProgramExit& e) {
        // The exception carries the raw -2, not the 254 that shellstatus(-2) gives.
        EXPECT_EQ(e.status, -2);
    }
}

}  // namespace
}  // namespace tavro::platform
