#include "platform/env.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/exit.h"

namespace tavro::platform {
namespace {

TEST(Env, UnsetReadsEmpty) {
    ::unsetenv("TAVRO_TEST_UNSET");
    EXPECT_EQ(getenv("TAVRO_TEST_UNSET"), "");
}

TEST(Env, ReadsTheValueAsItIs) {
    ::setenv("TAVRO_TEST_VALUE", "C:\\QZ46\\機体 ", 1);
    EXPECT_EQ(getenv("TAVRO_TEST_VALUE"), "C:\\QZ46\\機体 ");
    ::setenv("TAVRO_TEST_VALUE", "", 1);
    EXPECT_EQ(getenv("TAVRO_TEST_VALUE"), "");
    ::unsetenv("TAVRO_TEST_VALUE");
}

TEST(Exit, ShellSeesTheLowEightBits) {
    EXPECT_EQ(shellstatus(0), 0);
    EXPECT_EQ(shellstatus(256), 0);
    EXPECT_EQ(shellstatus(-1), 255);
    EXPECT_EQ(shellstatus(-2), 254);
}

TEST(Exit, ExitprogramCarriesItsStatus) {
    try {
        exitprogram(-2);
        FAIL() << "exitprogram returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, -2);
    }
}

}  // namespace
}  // namespace tavro::platform
