/*
 * Checks the DOS-style file search at three levels. First dosmatch is run on tables of pattern and
 * name, without touching the disk. Then findfiles runs on real files in a scratch folder, where a
 * pattern is split into folder and name, unfit entries are dropped and the rest come back sorted
 * by upper-cased name with the real spelling beside it. Last, the FoundFiles table is filled
 * directly through add, and sortandmerge must run before its order and its merging of equal names
 * can be relied on.
 */
#include "platform/dirsearch.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include "platform/win32/detail/windows.h"
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/paramname.h"
#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using test::TempDir;
using test::writebytes;

const std::string hyo = "\x95\x5C";  // "表", trail byte 0x5C

// One row of the tables below; pattern and name also feed the generated test names, through the
// member pointers given to numbered.
struct MatchCase {
    std::string pattern;
    std::string name;
    bool match;
};

// GoogleTest finds this by argument lookup and uses it to show a parameter; without it a failing
// row would be printed as a dump of the struct's raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.pattern << " / " << c.name; }

class DosMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(DosMatch, FollowsEightDotThreeRules) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(dosmatch(c.pattern, c.name), c.match) << '"' << c.pattern << "\" on \"" << c.name << '"';
}

// A missing extension counts as an empty one, so "*.*" and "ABC.*" both take "ABC". Extensions are
// compared in full: "ABC.DATA" is not cut to three letters to fit "*.DAT".
INSTANTIATE_TEST_SUITE_P(
    Extension, DosMatch,
    testing::Values(MatchCase{"*.DAT", "ABC.DAT", true}, MatchCase{"*.DAT", "abc.dat", true},
                    MatchCase{"*.dat", "ABC.DAT", true}, MatchCase{"*.DAT", "ABC.TXT", false},
                    MatchCase{"*.DAT", "ABC", false}, MatchCase{"*.DAT", "ABC.DA", false},
                    MatchCase{"*.DAT", "ABC.DATA", false}, MatchCase{"*.*", "ABC.DAT", true},
                    MatchCase{"*.*", "ABC", true}, MatchCase{"ABC.*", "ABC", true},
                    MatchCase{"ABC.*", "ABCD.X", false}),
    tavro::test::numbered(&MatchCase::pattern, &MatchCase::name));

// A pattern without a dot asks for a name without an extension, so "*" refuses "ABC.DAT". A dot
// with nothing after it means the same: "ABC." takes "ABC" but not "ABC.D".
INSTANTIATE_TEST_SUITE_P(
    NoExtensionInPattern, DosMatch,
    testing::Values(MatchCase{"*", "ABC", true}, MatchCase{"*", "ABC.DAT", false},
                    MatchCase{"ABC", "abc", true}, MatchCase{"ABC", "ABC.DAT", false},
                    MatchCase{"ABC.", "ABC", true}, MatchCase{"ABC.", "ABC.D", false},
                    MatchCase{"", "A", false}),
    tavro::test::numbered(&MatchCase::pattern, &MatchCase::name));

INSTANTIATE_TEST_SUITE_P(
    Question, DosMatch,
    testing::Values(MatchCase{"A?C.DAT", "ABC.DAT", true}, MatchCase{"A?C.DAT", "AC.DAT", false},
                    MatchCase{"AB?.DAT", "AB.DAT", true}, MatchCase{"AB??.DAT", "AB.DAT", true},
                    MatchCase{"AB??.DAT", "ABCD.DAT", true}, MatchCase{"AB??.DAT", "ABCDE.DAT", false},
                    MatchCase{"????????.*", "QZAK_01", true}, MatchCase{"*.D?", "X.D", true},
                    MatchCase{"*.D?", "X.DA", true}, MatchCase{"*.D?", "X.DAT", false},
                    MatchCase{"*.???", "X", true}, MatchCase{"?.DAT", "AB.DAT", false}),
    tavro::test::numbered(&MatchCase::pattern, &MatchCase::name));

// What stands before the "*" must still match in full: "QZAK_*" needs the underscore, so
// "QZAK.DAT" fails. In "*.D*Q" on "A.DAT" the D matches, the "*" takes "AT" and the Q is ignored.
INSTANTIATE_TEST_SUITE_P(
    Star, DosMatch,
    testing::Values(MatchCase{"QZAK_*.DAT", "qzak_01.dat", true}, MatchCase{"QZAK_*.DAT", "QZAK_.DAT", true},
                    MatchCase{"QZAK_*.DAT", "QZAK.DAT", false},
                    // Whatever follows "*" in its part is never looked at.
                    MatchCase{"A*B.DAT", "AXYZ.DAT", true}, MatchCase{"A*B.DAT", "A.DAT", true},
                    MatchCase{"A*B.DAT", "XB.DAT", false}, MatchCase{"*X.DAT", "ABC.DAT", true},
                    MatchCase{"*.D*Q", "A.DAT", true}, MatchCase{"*.D*Q", "A.XAT", false}),
    tavro::test::numbered(&MatchCase::pattern, &MatchCase::name));

// Nothing is shortened to eight and three: "LONGFILE.DAT" does not stand for "LONGFILENAME.DAT",
// and eight "?" cannot cover its twelve letters. "A.B.DAT" splits into "A.B" and "DAT", which is
// why "A.*" misses it and "A.B.*" finds it.
INSTANTIATE_TEST_SUITE_P(
    LongNames, DosMatch,
    testing::Values(MatchCase{"*.DAT", "LONGFILENAME.DAT", true},
                    MatchCase{"LONGFILENAME.DAT", "longfilename.dat", true},
                    MatchCase{"????????.DAT", "LONGFILENAME.DAT", false},
                    MatchCase{"LONGFILE.DAT", "LONGFILENAME.DAT", false},
                    MatchCase{"*.LONGEXT", "A.longext", true},
                    // The extension starts at the last dot of the name.
                    MatchCase{"*.DAT", "A.B.DAT", true}, MatchCase{"*.B", "A.B.DAT", false},
                    MatchCase{"A.B.*", "A.B.DAT", true}, MatchCase{"A.*", "A.B.DAT", false}),
    tavro::test::numbered(&MatchCase::pattern, &MatchCase::name));

INSTANTIATE_TEST_SUITE_P(
    DoubleByte, DosMatch,
    testing::Values(MatchCase{"機体.DAT", "機体.dat", true}, MatchCase{"?.DAT", hyo + ".DAT", true},
                    MatchCase{"??.DAT", hyo + "A.DAT", true}, MatchCase{hyo + "?.DAT", hyo + ".DAT", true},
                    MatchCase{hyo + "*.DAT", hyo + "1.DAT", true}, MatchCase{hyo + ".DAT", "\x95\x5D.DAT", false},
                    // Folding ASCII case must not touch a trail byte.
                    MatchCase{"\x82\x41.DAT", "\x82\x61.DAT", false},
                    MatchCase{"\x82\x61.DAT", "\x82\x61.dat", true}),
    tavro::test::numbered(&MatchCase::pattern, &MatchCase::name));

// Copies the strings out, so the result may outlive the temporary table that findfiles returns.
std::vector<std::string> names(const FoundFiles& found) {
    std::vector<std::string> out;
    for (const auto& f : found) out.push_back(f.name);
    return out;
}

std::vector<std::string> realnames(const FoundFiles& found) {
    std::vector<std::string> out;
    for (const auto& f : found) out.push_back(f.realname);
    return out;
}

using Names = std::vector<std::string>;

TEST(FindFiles, UpperCasedInByteOrderWithRealNamesKept) {
    TempDir dir(true);
    // The real names' own order differs from that of their upper-cased forms.
    for (const char* n : {"y.dat", "_X.DAT", "b.dat", "C.DAT", "a1.Dat", "機.dat", "A_1.DAT"}) writebytes(n, "");
    auto found = findfiles("*.DAT", HostNames());
    // Sorting on the real spelling would give another order: "A_1.DAT" begins with 0x41 and would
    // come before "a1.Dat" with 0x61. Upper-cased, both begin with A, and "1" (0x31) goes before
    // "_" (0x5F).
    EXPECT_EQ(names(found), (Names{"A1.DAT", "A_1.DAT", "B.DAT", "C.DAT", "Y.DAT", "_X.DAT", "機.DAT"}));
    EXPECT_EQ(realnames(found), (Names{"a1.Dat", "A_1.DAT", "b.dat", "C.DAT", "y.dat", "_X.DAT", "機.dat"}));
}

TEST(FindFiles, OnlyRegularFilesNotDotFiles) {
    TempDir dir(true);
    writebytes("ak.dat", "");
    writebytes(".hidden.dat", "");
    writebytes("readme", "");
    ASSERT_TRUE(test::makedir("sub.dat"));
    EXPECT_EQ(names(findfiles("*.DAT", HostNames())), Names{"AK.DAT"});
    EXPECT_EQ(names(findfiles("*.*", HostNames())), (Names{"AK.DAT", "README"}));
    // A lone "*" drops "ak.dat" because of its extension, not because of its kind.
    EXPECT_EQ(names(findfiles("*", HostNames())), Names{"README"});
}

TEST(FindFiles, ALinkCountsAsTheFileItLeadsTo) {
    TempDir dir(true);
    writebytes("ak.dat", "");
    ASSERT_TRUE(test::makedir("sub.dat"));
    TAVRO_LINK_OR_SKIP("ak.dat", "filelink.dat");
    TAVRO_LINK_OR_SKIP("sub.dat", "dirlink.dat");
    TAVRO_LINK_OR_SKIP("missing", "dangling.dat");
    // The link to a folder is dropped like the folder itself, and so is the link whose target does
    // not exist.
    EXPECT_EQ(names(findfiles("*.DAT", HostNames())), (Names{"AK.DAT", "FILELINK.DAT"}));
}

// As DOS's search for plain files passed them over.
TEST(FindFiles, HiddenAndSystemFilesAreSkipped) {
#ifndef _WIN32
    GTEST_SKIP() << "no hidden or system attribute on POSIX (names beginning with \".\" are skipped instead)";
#else
    TempDir dir(true);
    for (const char* n : {"hidden.dat", "system.dat", "plain.dat", "archive.dat"}) writebytes(n, "");
    ASSERT_TRUE(::SetFileAttributesW(L"hidden.dat", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(::SetFileAttributesW(L"system.dat", FILE_ATTRIBUTE_SYSTEM));
    // Neither the archive nor the read-only attribute may hide a file. Windows refuses to delete a
    // read-only file, so the attribute is cleared again at the end.
    ASSERT_TRUE(::SetFileAttributesW(L"archive.dat", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(names(findfiles("*.DAT", HostNames())), (Names{"ARCHIVE.DAT", "PLAIN.DAT"}));
    ::SetFileAttributesW(L"archive.dat", FILE_ATTRIBUTE_NORMAL);
#endif
}

// A name that CP932 cannot spell is no name the program could show or
// open, so the search does not return it.
TEST(FindFiles, NamesWithoutAShiftJisSpellingAreSkipped) {
#ifndef _WIN32
    GTEST_SKIP() << "POSIX names are bytes, and every name has a Shift-JIS reading";
#else
    TempDir dir(true);
    writebytes("ak.dat", "");
    writebytes("機体.dat", "");
    { std::ofstream(std::filesystem::path(L"caf\u00E9.dat")); }
    // Makes sure the file is really there; otherwise its absence from the result would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(L"caf\u00E9.dat")));
    EXPECT_EQ(names(findfiles("*.DAT", HostNames())), (Names{"AK.DAT", "機体.DAT"}));
#endif
}

TEST(FindFiles, NothingFound) {
    TempDir dir(true);
    writebytes("ak.txt", "");
    EXPECT_TRUE(findfiles("*.DAT", HostNames()).empty());
    // A folder that does not exist gives an empty result, just as a folder without a match does.
    EXPECT_TRUE(findfiles("NODIR\\*.*", HostNames()).empty());
}

TEST(FindFiles, PatternWithADirectory) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("Mail"));
    writebytes("Mail/qzak_02.dat", "");
    writebytes("Mail/QZAK_01.DAT", "");
    writebytes("outside.dat", "");
    const Names want{"QZAK_01.DAT", "QZAK_02.DAT"};
    // The folder is found whatever its case, with either slash, and after a drive letter that has
    // no backslash behind it. The results carry the bare file name, without the folder.
    EXPECT_EQ(names(findfiles("MAIL\\*.DAT", HostNames())), want);
    EXPECT_EQ(names(findfiles("mail/*.dat", HostNames())), want);
    EXPECT_EQ(names(findfiles("C:MAIL\\QZAK_*.*", HostNames())), want);
    EXPECT_EQ(realnames(findfiles("MAIL\\*.DAT", HostNames())), (Names{"QZAK_01.DAT", "qzak_02.dat"}));
}

TEST(FindFiles, AbsoluteDirectory) {
    TempDir dir;
    writebytes(dir.file("x.dat"), "");
    // The host's own path is joined to the pattern with a backslash, so one pattern may mix both
    // kinds of separator on POSIX.
    EXPECT_EQ(names(findfiles(dir.path() + "\\*.DAT", HostNames())), Names{"X.DAT"});
}

TEST(FindFiles, DriveWithoutDirectoryMeansTheCurrentOne) {
    TempDir dir(true);
    writebytes("ak.dat", "");
    EXPECT_EQ(names(findfiles("C:*.DAT", HostNames())), Names{"AK.DAT"});
}

TEST(FindFiles, TrailByteBackslashIsNoSeparator) {
    TempDir dir(true);
    writebytes(hyo + "1.dat", "");
    ASSERT_TRUE(test::makedir(hyo));
    writebytes(hyo + "/in.dat", "");
    // Split at every 0x5C byte, this pattern would look for "*.DAT" in a folder named by the lone
    // byte 0x95. In the next pattern two 0x5C bytes follow each other: the first ends the
    // character, the second separates.
    EXPECT_EQ(names(findfiles(hyo + "*.DAT", HostNames())), Names{hyo + "1.DAT"});
    EXPECT_EQ(names(findfiles(hyo + "\\*.DAT", HostNames())), Names{"IN.DAT"});
}

TEST(FindFiles, NamesDifferingOnlyInCaseAreOneFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no two names that differ only in case";
#else
    TempDir dir(true);
    writebytes("ak.dat", "");
    writebytes("Ak.dat", "");
    auto found = findfiles("*.DAT", HostNames());
    ASSERT_EQ(names(found), Names{"AK.DAT"});
    // Of several spellings the first in byte order stays: "Ak.dat" before "ak.dat", since A is
    // 0x41 and a is 0x61. Once "AK.DAT" exists it wins in turn, K (0x4B) coming before k (0x6B).
    EXPECT_EQ(found[0].realname, "Ak.dat");
    writebytes("AK.DAT", "");
    EXPECT_EQ(realnames(findfiles("*.DAT", HostNames())), Names{"AK.DAT"});
#endif
}

// Enough names, some of the longest a host allows, to fill many of the
// pieces the names are held in, added in no order.
TEST(FoundFilesTable, ManyNamesInOrderWithRealNames) {
    FoundFiles found;
    std::vector<std::pair<std::string, std::string>> want;  // name, real name
    for (int i = 0; i < 3000; ++i) {
        // 1237 shares no factor with 3000, so k takes each value from 0 to 2999 exactly once, in
        // scattered order: 0, 1237, 2474, 711 and so on. No two generated names are therefore
        // equal.
        int k = (i * 1237) % 3000;
        // Every tenth name is 249 bytes long: 240 letters, five digits and the extension.
        std::string base = k % 10 == 0 ? std::string(240, 'q') : std::string("ak");
        char digits[8];
        std::snprintf(digits, sizeof digits, "%05d", k);
        std::string real = base + digits + (k % 3 == 0 ? ".dat" : ".DAT");
        found.add(real);
        std::string upper = real;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        want.emplace_back(upper, real);
    }
    // A second spelling of one name is the same file; the first in byte
    // order of the real names stays.
    found.add("AK00003.dat");
    std::sort(want.begin(), want.end());
    found.sortandmerge();
    // 3001 names were added, but "AK00003.dat" and "ak00003.dat" share one upper-cased form, so
    // 3000 remain.
    ASSERT_EQ(found.size(), want.size());
    std::size_t i = 0;
    for (const FoundFile& f : found) {
        ASSERT_EQ(f.name, want[i].first) << i;
        // want still holds the generated spelling "ak00003.dat"; the one added later replaces it
        // because A sorts before a.
        ASSERT_EQ(f.realname, want[i].second == "ak00003.dat" ? "AK00003.dat" : want[i].second) << i;
        ++i;
    }
    EXPECT_EQ(i, want.size());
}

// Names that share their first eight bytes, that begin one another, and
// bytes above 0x7F, which come after every ASCII byte.
TEST(FoundFilesTable, ByteOrderPastTheFirstEightBytes) {
    // Upper-cased, these names are still all different, so nothing merges and got must be as long
    // as want.
    const Names real{"ABCDEFGHA", "ABCDEFGH", "abcdefg", "ABCDEFGH機", "ABCDEFGH\x7F", "機", "A", "ABCDEFGHZZZZZZZZ2",
                     "ABCDEFGHZZZZZZZZ1", "\xE0\x40"};
    FoundFiles found;
    for (const std::string& r : real) found.add(r);
    found.sortandmerge();
    Names want;
    for (const std::string& r : real) {
        std::string upper = r;
        // Works out the expected upper-cased form by itself, stepping over two bytes at a lead
        // byte. 0x7F lies below the limit and counts as a single byte.
        for (std::size_t k = 0; k < upper.size(); ++k) {
            auto c = static_cast<unsigned char>(upper[k]);
            if (c >= 0x81) ++k;  // the trail byte of 機 or of 0xE0 0x40 stays
            else if (c >= 'a' && c <= 'z') upper[k] = static_cast<char>(c - 0x20);
        }
        want.push_back(upper);
    }
    // std::string compares its chars as unsigned bytes even where char is signed, so this gives
    // the order wanted: "ABCDEFGHZZZZZZZZ2", then "ABCDEFGH" with 0x7F, then "ABCDEFGH" with the
    // double-byte character.
    std::sort(want.begin(), want.end());
    Names got;
    for (const FoundFile& f : found) got.push_back(f.name);
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace tavro::platform
