// The page's columns: the row the program writes for each AK holds each
// field at the place where the page's script reads it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "report/pageassets.h"
#include "report/reporthtml.h"
#include "support/bytefile.h"
#include "support/tempdir.h"

namespace tavro::report {
namespace {

// A u8 literal is made of char8_t, which std::string does not accept, so its bytes are copied as
// plain char. The length comes from the view, not from a terminator.
std::string utf8(std::u8string_view text) { return std::string(reinterpret_cast<const char*>(text.data()), text.size()); }

// An entry whose values the test then looks for in the row. The stamp 46, 11, 2, 9, 30 means
// 2026-11-02 09:30, since DOS years count from 1980, and the mail's date is the same text.
Entry mailentry() {
    Entry e;
    e.source = AkOrigin::mail;
    e.number = 4;
    e.file = "DOWN\\A.DAT";
    e.id = "ID1";
    e.pilot = "PILOT";
    e.record = AkFacts{"NAME", "NOTE", "NOTE2", "FRAME", "V1", 12000, 3000, 4800, {{1, "GUN", "TYPE", 3, 5}}};
    e.stamp = platform::DosStamp{46, 11, 2, 9, 30, 0};
    e.mail = MailFacts{"taro", "2026-11-02 09:30", "entry"};
    // In the row this becomes [0,"TEXT",1]: the two flags turn into numbers and LIST is left out.
    e.findings.push_back({false, "LIST", "TEXT", true});
    e.fate = AkFate::saved;
    return e;
}

TEST(PageRow, EachFieldStandsWhereTheScriptReadsIt) {
    test::TempDir dir;
    const std::string path = dir.file("r.html");
    Settings set;
    RunFacts facts;
    facts.set = &set;
    Recorder recorder;
    {
        // The block destroys the stream before the file is read back. Rows go between open and
        // close, and commit has to succeed first.
        std::unique_ptr<ReportStream> page = pagestream(path);
        page->open(recorder, facts);
        page->ak(mailentry());
        page->close(recorder, facts);
        ASSERT_TRUE(page->commit());
    }
    const std::string html = test::readbytes(path);
    const std::string open = "<script type=\"application/json\" id=\"aks\">";
    const std::size_t from = html.find(open);
    ASSERT_NE(from, std::string::npos);
    // Searching from the opening tag on skips the end of any earlier script block.
    const std::size_t end = html.find("</script>", from);
    const nlohmann::json aks = nlohmann::json::parse(html.substr(from + open.size(), end - from - open.size()));
    ASSERT_EQ(aks.size(), 1u);
    const nlohmann::json& a = aks[0];
    EXPECT_EQ(a[0], 1);  // from a mail
    EXPECT_EQ(a[1], 5);  // numbered from 1
    EXPECT_EQ(a[2], "DOWN\\A.DAT");
    EXPECT_EQ(a[3], "ID1");
    EXPECT_EQ(a[4], "PILOT");
    // The row holds the fate as its number, because the script uses it as an index into FATES and
    // takes a negative one as unsettled.
    EXPECT_EQ(a[5], static_cast<int>(AkFate::saved));
    EXPECT_EQ(a[6], "2026-11-02 09:30");
    EXPECT_EQ(a[7][0], "NAME");
    EXPECT_EQ(a[7][1], "NOTE");
    EXPECT_EQ(a[7][2], "NOTE2");
    EXPECT_EQ(a[7][3], 12000);
    EXPECT_EQ(a[7][4], 4800);
    EXPECT_EQ(a[7][5], "FRAME");
    EXPECT_EQ(a[7][6], nlohmann::json::parse(R"([[1,"GUN","TYPE",3,5]])"));
    EXPECT_EQ(a[8], nlohmann::json::parse(R"([[0,"TEXT",1]])"));
    EXPECT_EQ(a[9], nlohmann::json::parse(R"(["taro","2026-11-02 09:30","entry"])"));

    // The script reads them there: the passing table's columns, the mail's
    // table, each AK's fate.
    const std::string_view script = pagescript();
    // Each string is matched byte for byte, so changed spacing in the script fails here as much as
    // a changed index. When a column moves, the script and both halves of this test have to move
    // with it.
    for (const std::string& read : {
             utf8(u8R"x(["number", "No.", 1, function (r) { return r.a[1]; }])x"),
             utf8(u8R"x(["id", "ID", 0, function (r) { return r.a[3]; }])x"),
             utf8(u8R"x(["name", "機体名", 0, function (r) { return rec(r.a)[0]; }])x"),
             utf8(u8R"x(["pilot", "パイロット", 0, function (r) { return r.a[4]; }])x"),
             utf8(u8R"x([null, "備考", 0, function (r) { return rec(r.a)[sorted ? 2 : 1]; }])x"),
             utf8(u8R"x(["value", "価値 (Cr)", 1, function (r) { return rec(r.a)[3]; }])x"),
             utf8(u8R"x(["weight", "重量", 1, function (r) { return rec(r.a)[4]; }])x"),
             utf8(u8R"x(["arrival", "到着", 0, function (r) { return r.a[6]; }])x"),
             std::string("function fate(a) { return a[5] >= 0 ? FATES[a[5]] : UNSETTLED; }"),
             std::string("function rec(a) { return a[7] || []; }"),
             std::string("var values = [a[1], a[3], rec(a)[0], a[4], grouped(rec(a)[3]), fate(a)[1], a[2], m[0], m[1], m[2]];"),
             std::string("var m = a[9] || [\"\", \"\", \"\"];"),
         }) {
        EXPECT_NE(script.find(read), std::string_view::npos) << read;
    }
}

}  // namespace
}  // namespace tavro::report
