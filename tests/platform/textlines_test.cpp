/*
 * Checks that TextLines, which hands out a file line by line, gives the lines that TextReader's
 * whole text splits into. The table of cases fixes the rules: CRs are dropped, Ctrl-Z ends the
 * text, and a last line needs no line feed. Each case is read with next, through wholelines, and
 * with skip and next in turn. The remaining tests cover long input, rewinding, finding the file by
 * its DOS name, and what cannot be opened.
 */
#include "platform/textlines.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

#include "platform/textreader.h"
#include "support/paramname.h"
#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using Lines = std::vector<std::string>;

// Reads from wherever the reader stands and leaves it at the end, so a second pass needs a rewind
// first.
Lines readlines(TextLines& in) {
    Lines out;
    while (auto line = in.next()) out.emplace_back(*line);
    return out;
}

// The lines that the whole text, read as TextReader reads it, splits into.
Lines wholelines(const std::string& path) {
    auto r = TextReader::open(path, HostNames());
    Lines out;
    if (!r) return out;
    std::string_view text = r->rest();
    // With no line feed left, find gives npos and min cuts it to the text's size. For "a\nb" the
    // ends are 1 and 3, giving "a" and "b". A text that ends in a line feed leaves pos at the
    // size, so no empty line is added.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = std::min(text.find('\n', pos), text.size());
        out.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

struct LinesCase {
    const char* what;
    std::string bytes;
    Lines lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the whole
// case.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.what; }

class TextLinesRead : public testing::TestWithParam<LinesCase> {};

TEST_P(TextLinesRead, SplitsAsTheWholeTextWould) {
    const LinesCase& c = GetParam();
    test::TempDir dir(true);
    test::writebytes("IN.TXT", c.bytes);
    auto in = TextLines::open("IN.TXT");
    ASSERT_TRUE(in);
    EXPECT_EQ(readlines(*in), c.lines);
    EXPECT_FALSE(in->failed());
    EXPECT_EQ(wholelines("IN.TXT"), c.lines);

    // Passing lines over finds the same lines: every second one read.
    auto mixed = TextLines::open("IN.TXT");
    ASSERT_TRUE(mixed);
    Lines second, want;
    std::size_t seen = 0;
    for (;; ++seen) {
        if (seen % 2 == 0) {
            if (!mixed->skip()) break;
        } else {
            auto line = mixed->next();
            if (!line) break;
            second.emplace_back(*line);
        }
    }
    for (std::size_t k = 1; k < c.lines.size(); k += 2) want.push_back(c.lines[k]);
    // This catches a skip that disagrees with next about where the text ends, as with a last line
    // that has no line feed.
    EXPECT_EQ(seen, c.lines.size());
    EXPECT_EQ(second, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLinesRead,
    testing::Values(LinesCase{"empty", "", {}}, LinesCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"no end", "a\r\nb", {"a", "b"}},
                    LinesCase{"empty lines", "\r\n\n", {"", ""}},
                    LinesCase{"lone cr inside", "b\rc\r\r\n", {"bc"}},
                    LinesCase{"cr only after last lf", "a\n\r", {"a"}},
                    LinesCase{"ctrl-z in a line", "one\r\ntwo\x1Athree\r\n", {"one", "two"}},
                    LinesCase{"ctrl-z at a line start", "x\n\x1Ay\n", {"x"}},
                    LinesCase{"zero and high bytes", std::string("\0\xFF\x81\x5C\n", 5), {std::string("\0\xFF\x81\x5C", 4)}}),
    tavro::test::bylabel(&LinesCase::what));

// Lines that cross the pieces the file is read in, one far longer than a
// piece, and CR LF pairs split between pieces.
TEST(TextLines, LinesAcrossPieces) {
    test::TempDir dir(true);
    Lines want;
    std::string bytes;
    // Lengths run from 0 to 96, so the CR LF pairs fall at shifting offsets and empty lines are
    // among them. The changing letter makes a lost or swapped line show.
    for (int i = 0; i < 3000; ++i) {
        want.push_back(std::string(static_cast<std::size_t>(i % 97), static_cast<char>('A' + i % 26)));
        bytes += want.back() + "\r\n";
        if (i == 1500) {
            want.push_back(std::string(200000, 'x'));
            bytes += want.back() + "\r\n";
        }
    }
    test::writebytes("IN.TXT", bytes);
    auto in = TextLines::open("IN.TXT");
    ASSERT_TRUE(in);
    EXPECT_EQ(readlines(*in), want);
    // The first pass ran to the end, so the second must start clean, with nothing left over from
    // the last piece.
    ASSERT_TRUE(in->rewind());
    EXPECT_EQ(readlines(*in), want);
}

TEST(TextLines, RewindAfterCtrlZ) {
    test::TempDir dir(true);
    test::writebytes("IN.TXT", "a\r\nb\x1A\r\nc\r\n");
    auto in = TextLines::open("IN.TXT");
    ASSERT_TRUE(in);
    // The text stops inside the second line: "b" still counts, and "c" is never reached. After the
    // rewind the end must be forgotten, then found again at the same place.
    EXPECT_EQ(readlines(*in), (Lines{"a", "b"}));
    ASSERT_TRUE(in->rewind());
    EXPECT_EQ(readlines(*in), (Lines{"a", "b"}));
}

TEST(TextLines, FindsTheFileAsDosWould) {
    test::TempDir dir(true);
    test::writebytes("in.txt", "a\r\n");
    auto in = TextLines::open("IN.TXT");
    ASSERT_TRUE(in);
    EXPECT_EQ(readlines(*in), Lines{"a"});
}

TEST(TextLines, MissingFileAndDirectory) {
    test::TempDir dir(true);
    EXPECT_FALSE(TextLines::open("NONE.TXT"));
    ASSERT_TRUE(test::makedir("SUB"));
    // Linux lets a directory be opened for reading and fails only at the read, yet the error has
    // to come from open itself.
    const Expected<TextLines> sub = TextLines::open("SUB");
    ASSERT_FALSE(sub);  // only a regular file is read
    EXPECT_EQ(sub.failure().why, EISDIR);
}

}  // namespace
}  // namespace tavro::platform
