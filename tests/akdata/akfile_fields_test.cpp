/*
 * Pins down how readfield and readparen take comma or line-feed separated fields from a
 * TextReader. The reader keeps its place between calls, so the tests check not only the value
 * returned but also what the next call finds. Two tables of cases cover splitting, quotes, byte
 * limits and bracketed groups; the single tests cover input where a read gives no value, at the
 * end of the text or at a 0xFF byte.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "akdata/akfile.h"
#include "support/paramname.h"

namespace tavro {
namespace {

using platform::TextReader;

// Reads fields with one limit until the reader gives none; "<none>" marks
// the end.
std::vector<std::string> fields(std::string text, int limit) {
    TextReader file(std::move(text));
    std::vector<std::string> out;
    for (int i = 0; i < 10; ++i) {
        std::optional<std::string> f = readfield(file, limit);
        if (!f) {
            out.push_back("<none>");
            break;
        }
        out.push_back(*f);
    }
    return out;
}

struct FieldCase {
    // Serves both as the failure message and as the label given to bylabel.
    const char* what;
    std::string text;
    int limit;
    std::vector<std::string> expected;
};

class ReadField : public testing::TestWithParam<FieldCase> {};

TEST_P(ReadField, SplitsAndCuts) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(fields(c.text, c.limit), c.expected) << c.what;
}

// Limit 10 leaves room for nine bytes. Quote marks use up that room though they are dropped: an
// opening quote and eight digits make nine, so the 9 is lost. A dropped line feed uses none. The
// cut ignores character borders: limit 6 keeps five bytes of the four-character name, two whole
// characters and the first byte of the third.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadField,
    testing::Values(
        FieldCase{"comma and line feed end fields", "a,b\nc\n", 10, {"a", "b", "c", "<none>"}},
        FieldCase{"empty fields", ",,\n", 10, {"", "", "", "<none>"}},
        FieldCase{"a field cut short by the end of the text is lost", "a,bc", 10, {"a", "<none>"}},
        FieldCase{"limit keeps limit-1 bytes", "123456789012,x\n", 10, {"123456789", "x", "<none>"}},
        FieldCase{"limit 0 keeps nothing", "abc,d\n", 0, {"", "", "<none>"}},
        FieldCase{"limit 1 keeps nothing", "abc,d\n", 1, {"", "", "<none>"}},
        FieldCase{"quotes dropped and counted", "\"123456789\",x\n", 10, {"12345678", "x", "<none>"}},
        FieldCase{"quoted line feed dropped", "\"ab\ncd\",e\n", 10, {"abcd", "e", "<none>"}},
        FieldCase{"quoted line feed not counted", "\"1234\n\n\n5678\"\n", 10, {"12345678", "<none>"}},
        FieldCase{"comma ends a quoted field", "\"a,b\",c\n", 10, {"a", "b", "c", "<none>"}},
        FieldCase{"closed quotes let a line feed end the field", "\"a\"b\nc\n", 10, {"ab", "c", "<none>"}},
        FieldCase{"quote in the middle opens quotes", "ab\"c\nd\",e\n", 10, {"abcd", "e", "<none>"}},
        FieldCase{"unclosed quote runs to a comma", "\"abc\ndef\nghi,x\n", 20, {"abcdefghi", "x", "<none>"}},
        FieldCase{"unclosed quote to the end gives nothing", "\"abc\ndef", 20, {"<none>"}},
        FieldCase{"double-byte characters cut by bytes", "機体名称\n", 6, {"機体\x96", "<none>"}},
        FieldCase{"trail byte 0x5C kept", "表示,x\n", 10, {"表示", "x", "<none>"}}),
    tavro::test::bylabel(&FieldCase::what));

// A 0xFF byte ends the read with no value, and the "ab" gathered before it is lost, but the reader
// has moved past it and the next call starts at "cd". The literal is split because "c" and "d"
// would otherwise be read as more digits of the hex escape.
TEST(ReadField, ReadsOnAfterAStopByte) {
    TextReader file("ab\xFF" "cd,e\n");
    EXPECT_EQ(readfield(file, 10), std::nullopt);
    EXPECT_EQ(readfield(file, 10), "cd");
    EXPECT_EQ(readfield(file, 10), "e");
    EXPECT_EQ(readfield(file, 10), std::nullopt);
}

struct ParenCase {
    std::string text;
    std::string expected;
};

class ReadParen : public testing::TestWithParam<ParenCase> {};

TEST_P(ReadParen, KeepsTheLastGroup) {
    const ParenCase& c = GetParam();
    // The added field gives each case a separator to end at, and reading "next" afterwards shows
    // that the whole field was consumed, even where the group was cut.
    TextReader file(c.text + ",next\n");
    EXPECT_EQ(readparen(file, 8), c.expected) << c.text;
    EXPECT_EQ(readfield(file, 10), "next") << c.text;
}

// Here 8 is the number of bytes kept, not one more than it as with readfield. The allowance
// belongs to the whole field and is not renewed at the next "(", though the text kept starts
// afresh there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadParen,
    testing::Values(
        ParenCase{"ABC(XYZ)", "XYZ"},
        ParenCase{"(AB)(CD)", "CD"},
        ParenCase{"(ABCDEFGH)(IJ)", ""},     // the first group used up the allowance
        ParenCase{"(ABCDEF)(GHIJ)", "GH"},   // two bytes were left for the second
        ParenCase{"ABC", ""},
        ParenCase{"", ""},
        ParenCase{"X(ABCDEFGHIJ)", "ABCDEFGH"},
        ParenCase{"A(B(C)D)", "B(C"},        // a nested "(" is text, the first ")" closes
        ParenCase{"A(BC", "BC"},             // unclosed group runs to the separator
        ParenCase{"A)B(C", "C"},
        ParenCase{"ＭＤ２(改)", "改"},
        ParenCase{"A(\"B\")", "\"B\""},      // quotes inside the group are kept
        ParenCase{"\"A(B\nC)\"", "BC"}),  // a quoted line feed is dropped
    tavro::test::numbered(&ParenCase::text));

// Even a closed group is lost when no separator follows it. After the stop byte nothing of the
// open group carries over: the remaining "C)" is read as an ordinary field.
TEST(ReadParen, EndOfTextGivesNothing) {
    TextReader file("A(BC)");
    EXPECT_EQ(readparen(file, 8), std::nullopt);
    TextReader stop("A(B\xFF" "C),x\n");
    EXPECT_EQ(readparen(stop, 8), std::nullopt);
    EXPECT_EQ(readfield(stop, 10), "C)");
}

}  // namespace
}  // namespace tavro
