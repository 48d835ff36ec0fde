// The sorted list as a user sees it: the three orders, their headings and
// labels, the console echo and the rewritten list file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"
#include "cli/sample_tournament.h"
#include "support/akfixture.h"
#include "support/runfiles.h"
#include "text/cformat.h"

namespace tavro::test {
namespace {

class SortedList : public ::testing::Test {
protected:
    TempDir dir;

    void ak(const std::string& file, const std::string& value, const std::string& note2, int month, int day,
            int hour, int minute) {
        writebytes(dir.file(file), AkFixture().set(field::value, value).set(field::note2, note2).bytes());
        setmtime(dir.file(file), 2026, month, day, hour, minute);
    }
    void fouraks() {
        ak("ALPHA.DAT", "9800", "予選Ａ組", 11, 1, 21, 40);
        ak("BRAVO.DAT", "9900", "予選Ｂ組", 11, 1, 21, 40);   // same minute as ALPHA
        ak("KAPPA.DAT", "15200", "シード", 11, 2, 9, 15);
        ak("MIKE.DAT", "123456", "", 10, 30, 7, 5);          // the month before, but day 30
    }
    // The 60 bytes that a sorted listing shows of an AK.
    static std::string text(const std::string& id, const std::string& note2) {
        return col(id, 8) + " " + col("ブレイド", 14) + "／" + col("ケイ", 16) + "／" + col(note2, 16) + " ";
    }
};

TEST_F(SortedList, ByArrivalIsTheDefault) {
    fouraks();
    TavroRun run = runtavro(dir.path(), {"*.dat"});
    // Day, hour and minute decide; equal keys keep the order they were listed
    // in; the month is no part of the key.
    std::string lines = "１ " + text("ALPHA", "予選Ａ組") + "   9800Cr.\n" +
                        "２ " + text("BRAVO", "予選Ｂ組") + "   9900Cr.\n" +
                        "３ " + text("KAPPA", "シード") + "  15200Cr.\n" +
                        "４ " + text("MIKE", "") + "  12345Cr.\n";
    EXPECT_EQ(run.out, "....\n" + lines + kNoAbnormality);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：先着順\n" + lines));
}

TEST_F(SortedList, ByArrivalTheKeyEndsWithTheValuesFirstColumn) {
    // Same minute: the key's last byte is the first of the value's five
    // columns, blank for 9800 and "1" for 10000, so B comes first.
    ak("A.DAT", "10000", "", 11, 1, 21, 40);
    ak("B.DAT", "9800", "", 11, 1, 21, 40);
    TavroRun run = runtavro(dir.path(), {"-S1"});
    std::string lines = "１ " + text("B", "") + "   9800Cr.\n" + "２ " + text("A", "") + "  10000Cr.\n";
    EXPECT_EQ(run.out, "..\n" + lines + kNoAbnormality);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：先着順\n" + lines));
}

TEST_F(SortedList, ByValueComparesTheFirstFiveCharacters) {
    fouraks();
    TavroRun run = runtavro(dir.path(), {"-S2"});
    std::string lines = "１ " + text("ALPHA", "予選Ａ組") + "\n" +
                        "２ " + text("BRAVO", "予選Ｂ組") + "\n" +
                        "３ " + text("MIKE", "") + "\n" +  // 123456 is compared as 12345
                        "４ " + text("KAPPA", "シード") + "\n";
    EXPECT_EQ(run.out, "....\n" + lines + kNoAbnormality);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：機体価値順\n" + lines));
}

TEST_F(SortedList, ByIdAndTheLabelsFromTen) {
    // The directory search puts K-9.DAT before K.DAT; as IDs, "K" and its
    // blanks come first. Eleven AKs reach the two-digit labels.
    ak("K-9.DAT", "1000", "", 1, 1, 0, 0);
    ak("K.DAT", "1000", "", 1, 1, 0, 0);
    for (char c = 'A'; c <= 'I'; ++c) ak(std::string("L") + c + ".DAT", "1000", "", 1, 1, 0, 0);
    TavroRun run = runtavro(dir.path(), {"-S3"});
    std::string lines = "１ " + text("K", "") + "\n" + "２ " + text("K-9", "") + "\n";
    const char* labels[] = {"３ ", "４ ", "５ ", "６ ", "７ ", "８ ", "９ ", "10 ", "11 "};
    for (int i = 0; i < 9; ++i) lines += labels[i] + text(std::string("L") + char('A' + i), "") + "\n";
    EXPECT_EQ(run.out, "..........." + std::string("\n") + lines + kNoAbnormality);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：ＩＤ順\n" + lines));
}

TEST_F(SortedList, NothingIsSortedWhenNoAkPassed) {
    writebytes(dir.file("GHOST.DAT"), AkFixture().set(field::value, "0").set(field::money, "0").bytes());
    // Weapon data without records, so that -CHK lists nothing.
    ASSERT_TRUE(test::makedir(dir.file("DATA")));
    writebytes(dir.file("DATA/WEPON.DAT"), "");
    writebytes(dir.file("DATA/WVER.$$$"), "V1.0");
    TavroRun run = runtavro(dir.path(), {"-CHK", "-WDATA"});
    EXPECT_EQ(run.out, ".\n当該データがありません。\n");
    EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
}

// A tournament of `count` AKs, each listed, in every sort mode: from AK 100
// on the number takes more columns, and the keys and the shown text must
// still be those of the AK's own fields.
class BigTournament : public ::testing::Test {
protected:
    struct Ak {
        std::string id;
        int month, day, hour, minute;
        long value;
    };

    // Pairs of names "R0007-" and "R0007": the directory search lists the
    // first before the second ("-" before "."), ID order the other way round
    // (blank before "-"). Stamps and values repeat from AK 840 on, so that
    // the 1,000-AK list has equal keys.
    void makeaks(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(text::cformat("R%04d", i / 2) + (i % 2 ? "" : "-"));
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a + ".DAT" < b + ".DAT"; });
        for (int i = 0; i < count; ++i) {
            Ak ak{names[static_cast<std::size_t>(i)], 1 + i % 12, 1 + (i * 13) % 28, (i * 5) % 24, (i * 11) % 60,
                  1000 + (i * 7919L) % 150000};
            const std::string file = dir.file(ak.id + ".DAT");
            writebytes(file, AkFixture()
                                 .set(field::value, std::to_string(ak.value))
                                 .set(field::pilot, "P" + std::to_string(i))
                                 .bytes());
            setmtime(file, 2026, ak.month, ak.day, ak.hour, ak.minute);
            aks.push_back(ak);
        }
    }

    // The value as its column shows it: at least five columns.
    static std::string value5(const Ak& ak) { return text::cformat("%5ld", ak.value); }
    // What the list file holds before it is sorted (any mode but 0).
    std::string sortedform(std::size_t i) const {
        const Ak& ak = aks[i];
        return text::cformat("%2d %-8s %-14s／%-16s／%-16s %02d%02d%02d%02d %5ld", int(i + 1), ak.id.c_str(),
                             "ブレイド", text::cformat("P%d", int(i)).c_str(), "ノート", ak.month, ak.day, ak.hour,
                             ak.minute, ak.value);
    }
    // The unsorted list line (mode 0).
    std::string listform(std::size_t i) const {
        return text::cformat("%2d %-8s %-10s／%-10s ( %-8s ) %-12s ", int(i + 1), aks[i].id.c_str(), "ブレイド",
                             text::cformat("P%d", int(i)).c_str(), "KAI", "メモ");
    }
    // The sort key of each order, from the AK's own data.
    std::string key(int mode, const Ak& ak) const {
        switch (mode) {
            case 1: return text::cformat("%02d%02d%02d ", ak.day, ak.hour, ak.minute) + value5(ak).substr(0, 1);
            case 2: return " " + value5(ak).substr(0, 5);
            default: return col(ak.id, 8);
        }
    }
    // The AKs' listed numbers (from 0) in sorted order; equal keys keep
    // the listed order.
    std::vector<std::size_t> order(int mode) const {
        std::vector<std::size_t> o(aks.size());
        std::iota(o.begin(), o.end(), std::size_t{0});
        std::stable_sort(o.begin(), o.end(), [&](std::size_t a, std::size_t b) { return key(mode, aks[a]) < key(mode, aks[b]); });
        return o;
    }
    static std::string label(std::size_t place) {
        static const char* const fullwidth[] = {"１ ", "２ ", "３ ", "４ ", "５ ", "６ ", "７ ", "８ ", "９ "};
        return place <= 9 ? std::string(fullwidth[place - 1]) : text::cformat("%2d ", int(place));
    }
    std::string sortedlist(int mode) const {
        std::string lines;
        const std::vector<std::size_t> o = order(mode);
        for (std::size_t p = 0; p < o.size(); ++p) {
            const Ak& ak = aks[o[p]];
            lines += label(p + 1) + col(ak.id, 8) + " " + col("ブレイド", 14) + "／" +
                     col(text::cformat("P%d", int(o[p])), 16) + "／" + col("ノート", 16) + " ";
            if (mode == 1) lines += "  " + value5(ak).substr(0, 5) + "Cr.";
            lines += "\n";
        }
        return lines;
    }

    TempDir dir;
    std::vector<Ak> aks;
};

class EveryMode : public BigTournament, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMode, KeepsItsColumnsAndOrder) {
    const int count = GetParam();
    makeaks(count);
    const std::string dots(static_cast<std::size_t>(count), '.');
    const std::string kUnchecked =
        "tavro: no weapon data: the AKs were listed without any check; name the weapon data directory with -W, a "
        "WEPON line of the definition file, or JV_DAT\n";
    const char* const headings[] = {"", "ソート：先着順\n", "ソート：機体価値順\n", "ソート：ＩＤ順\n"};
    struct Mode {
        std::vector<std::string> args;
        int sortmode;  // 0 the unsorted form, -1 the sorted form left unsorted
    };
    const Mode modes[] = {{{}, 1}, {{"-S1"}, 1}, {{"-S2"}, 2}, {{"-S3"}, 3}, {{"-S0"}, 0}, {{"-S4"}, -1}, {{"-S"}, -1}};
    for (const Mode& m : modes) {
        std::vector<std::string> args = {"*.DAT"};
        args.insert(args.end(), m.args.begin(), m.args.end());
        const std::string what = m.args.empty() ? "no -S" : m.args[0];
        const TavroRun run = runtavro(dir.path(), args);
        EXPECT_EQ(run.status, 0) << what;
        EXPECT_EQ(run.err, kUnchecked + "tavro: 0 checked, 0 passed, 0 refused, " + std::to_string(count) +
                               " listed unchecked\n")
            << what;
        const std::string list = readbytes(dir.file("_TAVRO.LST"));
        if (m.sortmode > 0) {
            const std::string lines = sortedlist(m.sortmode);
            EXPECT_EQ(run.out, dots + "\n" + lines + kNoAbnormality) << what;
            EXPECT_EQ(list, crlf(headings[m.sortmode] + lines)) << what;
        } else {
            std::string lines;
            for (std::size_t i = 0; i < aks.size(); ++i) lines += (m.sortmode == 0 ? listform(i) : sortedform(i)) + "\n";
            EXPECT_EQ(run.out, dots + kNoAbnormality) << what;
            EXPECT_EQ(list, crlf(lines)) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, EveryMode, ::testing::Values(99, 100, 120, 1000),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Aks"; });

// 120 copies of the sample tournament's four passing AKs, checked: the
// list file and the report put the passing AKs in the same places, those of
// their stamps (arrival) or values.
TEST(SortedTournament, ReportPlacesFollowTheSortedList) {
    namespace fs = std::filesystem;
    TempDir dir;
    copysamplerules(dir);
    const char* const passing[] = {"LANCER", "BLADE", "FALCON", "RAVEN"};
    struct Entry {
        std::string id, arrival;
        long value = 0;
    };
    std::vector<Entry> entries;  // in the order the directory search lists them
    for (int k = 0; k < 120; ++k) {
        Entry e{text::cformat("E%03d", k), text::cformat("%02d%02d%02d", 1 + (k * 7) % 28, (k * 5) % 24, (k * 11) % 60)};
        const std::string file = dir.file(e.id + ".DAT");
        fs::copy(fspath(samplesdir()) / (std::string(passing[k % 4]) + ".DAT"), file);
        setmtime(file, 2026, 10, 1 + (k * 7) % 28, (k * 5) % 24, (k * 11) % 60);
        entries.push_back(e);
    }
    for (const char* mode : {"-S1", "-S2"}) {
        const TavroRun run = runtavro(dir.path(), {"CUP.DEF", mode, "--report", "r.json"});
        ASSERT_EQ(run.status, 0) << mode;
        EXPECT_EQ(run.err, "tavro: 120 checked, 120 passed, 0 refused\n") << mode;
        const nlohmann::json doc = readreport(dir.file("r.json"));
        ASSERT_EQ(doc["aks"].size(), entries.size()) << mode;
        std::map<int, std::string> byplace;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const nlohmann::json& ak = doc["aks"][i];
            ASSERT_EQ(ak["id"], entries[i].id) << mode;
            EXPECT_EQ(ak["outcome"], "passed") << mode;
            entries[i].value = ak["record"]["value"].get<long>();
        }
        // An AK's place is its position in listOrder, from 1.
        const nlohmann::json& order = doc["listOrder"];
        for (std::size_t place = 0; place < order.size(); ++place) {
            byplace[static_cast<int>(place) + 1] = entries[order[place].get<std::size_t>()].id;
        }
        // The order of the keys, from each AK's stamp and value.
        auto key = [&](const Entry& e) {
            const std::string value = text::cformat("%5ld", e.value);
            return mode[2] == '1' ? e.arrival + " " + value.substr(0, 1) : value.substr(0, 5);
        };
        std::vector<Entry> sorted = entries;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
        std::vector<std::string> want, reported, listed;
        for (const Entry& e : sorted) want.push_back(e.id);
        for (const auto& [place, id] : byplace) reported.push_back(id);
        EXPECT_EQ(byplace.begin()->first, 1) << mode;
        EXPECT_EQ(reported, want) << mode;
        // The list file: a heading, then the place label and the ID.
        std::istringstream list(readbytes(dir.file("_TAVRO.LST")));
        std::string line;
        std::getline(list, line);
        while (std::getline(list, line)) {
            std::istringstream fields(line);
            std::string label, id;
            fields >> label >> id;
            listed.push_back(id);
        }
        EXPECT_EQ(listed, want) << mode;
    }
}

}  // namespace
}  // namespace tavro::test
