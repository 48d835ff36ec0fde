#include "driver/longoptions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/exit.h"

namespace tavro {
namespace {

using Args = std::vector<std::string>;

// A table of the dispatcher's own, so that options with values are tried
// whatever the program's table holds. Each option shows its value.
void record(RunContext& ctx, const std::string& value) { ctx.con.write("[" + value + "]"); }
constexpr std::array<LongOption, 2> kTable{{{"flag", false, record}, {"file", true, record}}};

int statusof(RunContext& ctx, Args& args) {
    try {
        takelongoptions(ctx, args, kTable);
    } catch (const platform::ProgramExit& e) {
        return e.status;
    }
    return 0;
}

TEST(LongOptions, TakenOutInOrderWithTheirValues) {
    platform::BufferConsole con;
    RunContext ctx(con);
    Args args{"A.DAT", "--flag", "--file", "OUT.JSON", "-S0", "--file=R.HTML", "CUP.DEF"};
    EXPECT_EQ(statusof(ctx, args), 0);
    EXPECT_EQ(args, (Args{"A.DAT", "-S0", "CUP.DEF"}));
    EXPECT_EQ(con.output(), "[][OUT.JSON][R.HTML]");
    EXPECT_EQ(con.errors(), "");
}

// What is not a known word after "--" stays for the single-dash options,
// which report it as they always did.
TEST(LongOptions, OthersAreLeftAsTheyWere) {
    platform::BufferConsole con;
    RunContext ctx(con);
    Args args{"--", "--FLAG", "--flags", "-flag", "---flag", "--1", "/flag"};
    const Args before = args;
    EXPECT_EQ(statusof(ctx, args), 0);
    EXPECT_EQ(args, before);
    EXPECT_EQ(con.output(), "");
}

TEST(LongOptions, AMissingOrUnwantedValueIsAnError) {
    platform::BufferConsole con;
    RunContext ctx(con);
    Args missing{"A.DAT", "--file"};
    EXPECT_EQ(statusof(ctx, missing), -1);
    EXPECT_EQ(con.errors(), "tavro: --file needs a value\n");
    Args unwanted{"--flag=1"};
    EXPECT_EQ(statusof(ctx, unwanted), -1);
    EXPECT_EQ(con.errors(), "tavro: --file needs a value\ntavro: --flag takes no value\n");
}

}  // namespace
}  // namespace tavro
