// The recorder as the run feeds it: when each AK's entry is handed on (an
// AK data file's at its end, a mail AK's once its scan is over), what the
// end of the run settles, and the order of the list file it works out
// from the listed lines' keys.
#include "report/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bytefile.h"
#include "support/tempdir.h"

namespace tavro::report {
namespace {

// What reached the sink, in order: "ID:fate" ("-" unsettled).
class Collected : public EntrySink {
public:
    void entry(Entry&& e) override {
        seen.push_back(e.id + ":" + (e.fate ? std::to_string(static_cast<int>(*e.fate)) : "-"));
        entries.push_back(std::move(e));
    }
    std::vector<std::string> seen;
    std::vector<Entry> entries;
};

std::string tag(const std::string& id, AkFate fate) { return id + ":" + std::to_string(static_cast<int>(fate)); }

class RecorderTest : public ::testing::Test {
protected:
    void keep(SortMode sortmode = SortMode::unsorted) {
        mode = sortmode;
        rec.keepentries(&sink, &mode);
    }
    void ak(AkOrigin source, const std::string& id, std::optional<AkFate> fate, const std::string& file = "",
            const std::string& listline = "") {
        rec.akbegin({source, 0, file, id, "P", nullptr});
        if (!listline.empty()) rec.listed(listline);
        if (fate) rec.akend(*fate);
    }
    // A list line of the sorted form whose value (bytes 71 to 76) is `value`.
    // A list line of AK number 1 whose value is `value`, at its column.
    static std::string valueline(const std::string& value) { return " 1" + std::string(69, ' ') + value; }

    SortMode mode = SortMode::unsorted;
    Collected sink;
    Recorder rec;
};

TEST_F(RecorderTest, FileAksGoOnAtTheirEnd) {
    keep();
    ak(AkOrigin::file, "A", AkFate::passed, "A.DAT", "line");
    EXPECT_EQ(sink.seen, std::vector<std::string>{tag("A", AkFate::passed)});
    ak(AkOrigin::file, "B", AkFate::refused, "B.DAT");
    EXPECT_EQ(sink.seen.size(), 2u);
    // Begun and never ended: it goes on unsettled when the run finishes.
    ak(AkOrigin::file, "C", std::nullopt, "C.DAT");
    EXPECT_EQ(sink.seen.size(), 2u);
    rec.finish();
    EXPECT_EQ(sink.seen.back(), "C:-");
    EXPECT_EQ(rec.tally().of(AkOrigin::file, AkFate::passed), 1);
    EXPECT_EQ(rec.listorder(), std::vector<uint32_t>{0});
}

// An AK data file's stamp is the one its AK was taken up with; the
// recorder does not read the file again, so a file without one (the run
// did not read it) has none, even where the file is there to read.
TEST_F(RecorderTest, TheStampIsTheOneTheRunRead) {
    keep();
    test::TempDir dir;
    test::writebytes(dir.file("B.DAT"), "text");
    const platform::DosStamp read{46, 11, 2, 9, 30, 12};
    rec.akbegin({AkOrigin::file, 0, dir.file("A.DAT"), "A", "P", nullptr, &read});
    rec.akend(AkFate::notread);
    rec.akbegin({AkOrigin::file, 1, dir.file("B.DAT"), "B", "P", nullptr, nullptr});
    rec.akend(AkFate::notread);
    ASSERT_EQ(sink.entries.size(), 2u);
    ASSERT_TRUE(sink.entries[0].stamp);
    EXPECT_EQ(sink.entries[0].stamp->year, 46);
    EXPECT_EQ(sink.entries[0].stamp->minute, 30);
    EXPECT_FALSE(sink.entries[1].stamp);
}

TEST_F(RecorderTest, MailAksWaitForTheEndOfTheirScan) {
    keep();
    rec.mailscan(MailPass::download, "MAIL.TXT");
    rec.mail("taro@example.jp", "Sun, 12 Mar 1995 21:33:00 +0900", "entry");
    ak(AkOrigin::mail, "A", AkFate::saved, "DOWN\\A.DAT");
    ak(AkOrigin::mail, "B", AkFate::saved, "DOWN\\B.DAT");
    ak(AkOrigin::mail, "A2", AkFate::saved, "DOWN\\A.DAT");
    EXPECT_TRUE(sink.seen.empty());
    // The last save to that file failed when the scan's saves took their
    // places.
    rec.notsaved("DOWN\\A.DAT");
    // The check run after the mail: its first AK lets the mail's go on.
    ak(AkOrigin::file, "F", AkFate::listed, "DOWN\\A.DAT");
    EXPECT_EQ(sink.seen, (std::vector<std::string>{tag("A", AkFate::saved), tag("B", AkFate::saved),
                                                   tag("A2", AkFate::notsaved), tag("F", AkFate::listed)}));
    ASSERT_TRUE(sink.entries[1].mail);
    EXPECT_EQ(sink.entries[1].mail->sender, "taro@example.jp");
    EXPECT_EQ(sink.entries[1].mail->subject, "entry");
    EXPECT_FALSE(sink.entries[3].mail);
    EXPECT_EQ(rec.tally().of(AkOrigin::mail, AkFate::saved), 2);
    EXPECT_EQ(rec.tally().of(AkOrigin::mail, AkFate::notsaved), 1);
}

TEST_F(RecorderTest, SelectionPassSettlesTheListingPass) {
    struct Case {
        bool selection;  // a selection pass followed the listing pass
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {true, {tag("A", AkFate::notchosen), tag("B", AkFate::saved)}},
        {false, {tag("A", AkFate::notchosen), tag("B", AkFate::notchosen)}},
    };
    for (const Case& c : cases) {
        Collected collected;
        Recorder r;
        SortMode m = SortMode::unsorted;
        r.keepentries(&collected, &m);
        r.mailscan(MailPass::listing, "MAIL.TXT");
        for (const char* id : {"A", "B"}) {
            r.akbegin({AkOrigin::mail, 0, "", id, "P", nullptr});
            r.akend(AkFate::listed);
        }
        if (c.selection) {
            r.mailscan(MailPass::selection, "MAIL.TXT");
            r.akbegin({AkOrigin::mail, 0, "", "A", "P", nullptr});
            r.akend(AkFate::notchosen);
            r.akbegin({AkOrigin::mail, 1, "", "B", "P", nullptr});
            r.akend(AkFate::saved);
        }
        EXPECT_TRUE(collected.seen.empty());
        r.finish();
        EXPECT_EQ(collected.seen, c.seen) << c.selection;
        EXPECT_EQ(r.tally().total(AkOrigin::mail), 2);
        EXPECT_EQ(r.tally().of(AkOrigin::mail, AkFate::listed), 0);
    }
}

// The list file's order, by the key of the sort mode; equal keys keep the
// listing's order; AKs without a line take no place.
TEST_F(RecorderTest, ListOrderFollowsTheSortKey) {
    struct Case {
        uint8_t mode;
        std::vector<uint32_t> order;
    };
    const std::vector<Case> cases = {
        {0, {0, 2, 3, 4}},   // as checked
        {2, {3, 2, 4, 0}},   // by value: "  9000" < " 12000" < " 12000" < " 15000"
        {9, {0, 2, 3, 4}},   // a mode that leaves the list as written
    };
    for (const Case& c : cases) {
        Collected collected;
        Recorder r;
        auto m = static_cast<SortMode>(c.mode);
        r.keepentries(&collected, &m);
        const std::vector<std::pair<std::string, std::string>> aks = {
            {"A", valueline(" 15000")}, {"B", ""}, {"C", valueline(" 12000")}, {"D", valueline("  9000")},
            {"E", valueline(" 12000")}};
        for (const auto& [id, line] : aks) {
            r.akbegin({AkOrigin::file, 0, id + ".DAT", id, "P", nullptr});
            if (!line.empty()) r.listed(line);
            r.akend(line.empty() ? AkFate::refused : AkFate::passed);
        }
        r.finish();
        EXPECT_EQ(r.listorder(), c.order) << int(c.mode);
    }
}

// Without a report nothing is kept: only the counts.
TEST_F(RecorderTest, CountsOnlyWithoutAReport) {
    ak(AkOrigin::file, "A", AkFate::passed, "A.DAT", "line");
    rec.finish();
    EXPECT_TRUE(sink.seen.empty());
    EXPECT_TRUE(rec.listorder().empty());
    EXPECT_EQ(rec.tally().of(AkOrigin::file, AkFate::passed), 1);
}

}  // namespace
}  // namespace tavro::report
