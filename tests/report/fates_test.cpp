// The one table of fates: every fate named once and labelled, and the page
// and the JSON drawing from it, not from copies of their own.
#include "report/fates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "report/pageassets.h"
#include "report/reportjson.h"

namespace tavro::report {
namespace {

std::string bytes(std::u8string_view text) { return std::string(reinterpret_cast<const char*>(text.data()), text.size()); }

TEST(FateTable, EveryFateHasItsOwnNameLabelAndTone) {
    std::set<std::string_view> names;
    std::set<std::u8string_view> labels;
    for (const FateFacts& f : kFateTable) {
        SCOPED_TRACE(std::string(f.json));
        EXPECT_TRUE(names.insert(f.json).second) << "name given twice";
        EXPECT_TRUE(labels.insert(f.label).second) << "label given twice";
        EXPECT_LE(static_cast<int>(f.tone), static_cast<int>(Tone::ng));
        EXPECT_TRUE(counts(f, Counted::files) || counts(f, Counted::mail)) << "counted nowhere";
    }
    EXPECT_EQ(names.size(), kFates);
}

// The page's script draws each AK's fate by its number from the table it
// carries: the same fates, in the same order, with the same tones.
TEST(FateTable, ThePageCarriesTheProgramsFates) {
    const std::string_view script = pagescript();
    const std::size_t from = script.find("var FATES = ");
    ASSERT_NE(from, std::string_view::npos);
    const std::size_t end = script.find("];", from);
    ASSERT_NE(end, std::string_view::npos);
    const nlohmann::json page = nlohmann::json::parse(script.substr(from + 12, end + 1 - from - 12));
    ASSERT_EQ(page.size(), kFates);
    const char* tones[] = {"", "ok", "ng"};
    for (std::size_t i = 0; i < kFates; ++i) {
        const FateFacts& f = kFateTable[i];
        EXPECT_EQ(page[i][0], std::string(f.json)) << i;
        EXPECT_EQ(page[i][1], bytes(f.label)) << i;
        EXPECT_EQ(page[i][2], tones[static_cast<int>(f.tone)]) << i;
    }
    // Its lines are filled as the page has always had them.
    EXPECT_NE(script.find("    [\"returned\", \"" + bytes(u8"返却メールのため見送り") + "\", \"\"], [\"notNewer\""),
              std::string_view::npos);
}

// The summary counts the fates of each source that the table marks for it,
// each under its name, and no others.
TEST(FateTable, TheSummaryCountsTheFatesOfEachSource) {
    Tally tally;
    tally.mailrun = true;
    for (std::size_t i = 0; i < kFates; ++i) {
        tally.files[i] = static_cast<int>(i) + 1;
        tally.mail[i] = static_cast<int>(i) + 101;
    }
    const nlohmann::json summary = summaryjson(tally);
    for (const FateFacts& f : kFateTable) {
        SCOPED_TRACE(std::string(f.json));
        const std::string name(f.json);
        const int i = static_cast<int>(f.fate);
        EXPECT_EQ(summary["akFiles"].contains(name), counts(f, Counted::files));
        EXPECT_EQ(summary["mail"].contains(name), counts(f, Counted::mail));
        if (counts(f, Counted::files)) {
            EXPECT_EQ(summary["akFiles"][name], i + 1);
        }
        if (counts(f, Counted::mail)) {
            EXPECT_EQ(summary["mail"][name], i + 101);
        }
    }
    EXPECT_EQ(summary["akFiles"].size(), 5u);  // with "seen"
    EXPECT_EQ(summary["mail"].size(), 10u);    // with "found"
}

}  // namespace
}  // namespace tavro::report
