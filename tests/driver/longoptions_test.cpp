#include "driver/longoptions.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/program.h"
#include "platform/exit.h"
#include "text/sjis.h"

namespace tavro {
namespace {

using Args = std::vector<std::string>;

// A table of the dispatcher's own, so that options with values are tried
// whatever the program's table holds. Each option shows its value.
void record(RunContext& ctx, const std::string& value) { ctx.con.write("[" + value + "]"); }
constexpr std::array<LongOption, 2> kTable{{{"flag", false, record, {}, {}}, {"file", true, record, "F", {}}}};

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

    platform::BufferConsole empty;
    RunContext emptyctx(empty);
    Args nothing{"--file=", "A.DAT"};
    EXPECT_EQ(statusof(emptyctx, nothing), -1);
    EXPECT_EQ(empty.output(), "");
    EXPECT_EQ(empty.errors(), "tavro: --file needs a value (none after \"=\")\n");
}

// A mistyped option is pointed to the long option it most likely meant.
TEST(LongOptions, NearestToAMistypedWord) {
    const struct {
        const char* word;
        const char* meant;  // nothing: none is close
    } cases[] = {
        {"repot", "report"}, {"reprot", "report"}, {"REPORT", "report"}, {"rport", "report"},
        {"reporter", "report"}, {"r", "report"}, {"hlep", "help"}, {"HELP", "help"},
        {"h", "help"}, {"v", "version"}, {"verison", "version"}, {"x", nullptr},
        {"xyz", nullptr}, {"helpme", nullptr}, {"", nullptr}, {"hepl", "help"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string_view> got = nearestlongoption(c.word);
        if (c.meant) {
            EXPECT_EQ(got.value_or("(none)"), c.meant) << c.word;
        } else {
            EXPECT_FALSE(got.has_value()) << c.word << " -> " << *got;
        }
    }
}

// Each long option of the program's table is listed by --help, with the
// value it takes, and stands in both manual pages, so that a new line of the
// table cannot go unseen.
TEST(LongOptions, EachOneOfTheTableIsInTheHelpAndBothManualPages) {
    platform::BufferConsole con;
    EXPECT_EQ(runprogram(con, {"--help"}), 0);
    std::vector<std::string> pages;
#ifdef TAVRO_SOURCE_DIR
    for (const char* page : {"/tavro.1", "/tavro.ja.1"}) {
        std::ifstream in(std::string(TAVRO_SOURCE_DIR) + page, std::ios::binary);
        ASSERT_TRUE(in) << page;
        pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
#endif
    ASSERT_FALSE(longoptions().empty());
    for (const LongOption& o : longoptions()) {
        const std::string name(o.name);
        std::string shown = "\n--" + name + (o.takesvalue ? " " + std::string(o.valuename) : std::string());
        EXPECT_NE(con.output().find(shown + " "), std::string::npos) << name;
        EXPECT_FALSE(o.about.empty()) << name;
        EXPECT_NE(con.output().find(std::string(o.about) + "\n"), std::string::npos) << name;
        // roff writes the dashes as \-, those inside the name too or as
        // they are; the name ends where a letter does not follow.
        std::string roffname;
        for (char c : name) roffname += c == '-' ? std::string("\\-") : std::string(1, c);
        for (const std::string& page : pages) {
            std::size_t at = std::string::npos;
            for (const std::string& inpage : {"\\-\\-" + name, "\\-\\-" + roffname}) {
                std::size_t found = page.find(inpage);
                while (found != std::string::npos &&
                       text::isasciilower(static_cast<unsigned char>(page[found + inpage.size()]))) {
                    found = page.find(inpage, found + 1);
                }
                if (found != std::string::npos) at = found;
            }
            EXPECT_NE(at, std::string::npos) << name << " is not in " << page.substr(0, 40);
        }
    }
}

}  // namespace
}  // namespace tavro
