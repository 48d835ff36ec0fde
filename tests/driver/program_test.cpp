#include "driver/program.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tempdir.h"
#include "support/utf8text.h"

namespace tavro {
namespace {

using test::utf8;

// Arguments typed on a UTF-8 system are read as the program's Shift-JIS
// (the unknown option shows the argument as read); one with a character
// Shift-JIS lacks keeps its bytes, with a warning.
TEST(Program, ArgumentsFromAUtf8SystemAreReadAsShiftJis) {
    test::TempDir dir(true);
    platform::BufferConsole con;
    con.usenames(platform::HostNames::utf8());
    EXPECT_EQ(runprogram(con, {utf8(u8"-Xア")}), -1);
    EXPECT_EQ(con.output(), "Option Error !! :-Xア\n");
    EXPECT_EQ(con.errors(), "tavro: -Xア: no such option (tavro --help lists them)\n");

    platform::BufferConsole lacking;
    lacking.usenames(platform::HostNames::utf8());
    const std::string hangul = utf8(u8"-X한");
    EXPECT_EQ(runprogram(lacking, {"-S0", hangul}), -1);
    EXPECT_EQ(lacking.output(), "Option Error !! :" + hangul + "\n");
    EXPECT_EQ(lacking.errors(),
              "tavro: argument 2 holds a character that Shift-JIS cannot hold; it is taken as it is\n"
              "tavro: " + hangul + ": no such option (tavro --help lists them)\n");

    // Where names are the program's bytes, nothing is converted.
    platform::BufferConsole plain;
    EXPECT_EQ(runprogram(plain, {utf8(u8"-Xア")}), -1);
    EXPECT_EQ(plain.output(), "Option Error !! :" + utf8(u8"-Xア") + "\n");
}

}  // namespace
}  // namespace tavro
