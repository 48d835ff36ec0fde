#include "mail/select.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/tempdir.h"
#include "text/cformat.h"

namespace tavro {
namespace {

using test::crlf;
using test::readbytes;
using test::TempDir;
using test::writebytes;

struct AnswerCase {
    const char* name;
    std::string answer;
    SelectionMasks masks;
};

class Answer : public ::testing::TestWithParam<AnswerCase> {};

// Twelve entries; entry e offers AK number 2e (AK numbers with gaps).
const std::vector<int16_t> kTable{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24};

uint16_t bits(std::initializer_list<int> entries) {
    uint16_t m = 0;
    for (int e : entries) m |= static_cast<uint16_t>(1u << (2 * e - 1));
    return m;
}

TEST_P(Answer, SelectsEntries) {
    EXPECT_EQ(answermasks(GetParam().answer, kTable), GetParam().masks) << GetParam().answer;
}

// AK number 2e is bit 2e-1 of the first word for e up to 8, of the second
// word (bit 2e-17) above.
constexpr SelectionMasks masks(uint16_t low, uint16_t high) { return {low, high, 0, 0}; }
const uint16_t kAllLow = bits({1, 2, 3, 4, 5, 6, 7, 8});
const uint16_t kAllHigh = 0x0002 | 0x0008 | 0x0020 | 0x0080;  // entries 9-12: AKs 18, 20, 22, 24

INSTANTIATE_TEST_SUITE_P(
    Syntax, Answer,
    ::testing::Values(AnswerCase{"PromptExample", "1,-3,4-6,7-", masks(kAllLow, kAllHigh)},
                      AnswerCase{"Range", "4-6", masks(bits({4, 5, 6}), 0)},
                      AnswerCase{"SwappedRange", "6-4", masks(bits({4, 5, 6}), 0)},
                      AnswerCase{"LoneMinus", "-", masks(kAllLow, kAllHigh)},
                      AnswerCase{"OpenStart", "-3", masks(bits({1, 2, 3}), 0)},
                      AnswerCase{"Zero", "0", masks(bits({1}), 0)},
                      AnswerCase{"BlankSeparates", "1 2", masks(bits({1, 2}), 0)},
                      AnswerCase{"Empty", "", masks(bits({1}), 0)},
                      AnswerCase{"TrailingComma", "3,", masks(bits({1, 3}), 0)},
                      AnswerCase{"EmptyMiddleTerm", "2,,3", masks(bits({1, 2, 3}), 0)},
                      AnswerCase{"PastTheEnd", "5-99", masks(bits({5, 6, 7, 8}), kAllHigh)},
                      AnswerCase{"BeyondTheBuffer", "20", masks(0, 0)},
                      AnswerCase{"OtherBytesIgnored", "a3", masks(bits({3}), 0)},
                      AnswerCase{"OtherFullWidthIgnored", "ａ３", masks(bits({3}), 0)},
                      // Typed with the input method on: full-width digits,
                      // commas, hyphens and spaces are the ASCII ones.
                      AnswerCase{"FullWidthDigit", "３", masks(bits({3}), 0)},
                      AnswerCase{"FullWidthTerms", "1,3-５", masks(bits({1, 3, 4, 5}), 0)},
                      AnswerCase{"FullWidthComma", "１，１２", masks(bits({1}), 0x0080)},
                      AnswerCase{"IdeographicComma", "2、4", masks(bits({2, 4}), 0)},
                      AnswerCase{"FullWidthHyphen", "４－６", masks(bits({4, 5, 6}), 0)},
                      AnswerCase{"LongVowelMarkOpenRange", "１１ー", masks(0, 0x0020 | 0x0080)},
                      AnswerCase{"FullWidthSpace", "２　３", masks(bits({2, 3}), 0)},
                      AnswerCase{"LongAnswer", std::string(120, ' ') + "12", masks(bits({1}), 0x0080)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerNumbers, AkNumbersAboveSixtyFourSetNothing) {
    EXPECT_EQ(answermasks("-", {1, 17, 33, 49, 64, 65, 100}), (SelectionMasks{1, 1, 1, 0x8001}));
}

class SelectAks : public ::testing::Test {
protected:
    TempDir dir{true};
    platform::BufferConsole con;
    RunContext ctx{con};
    SelectAks() {
        ctx.files.listfile = "_TAVRO.LST";
        ctx.files.workfile = "_TAVRO.$$$";
    }
    // A list file line of AK `number` with the given ID, name and pilot.
    static std::string line(int number, const std::string& id, const std::string& name = "ブレイド",
                            const std::string& sender = "TARO") {
        return text::cformat("%2d %-8s %-10s／%-10s ( KAI      ) メモ         :%s\n", number, id.c_str(),
                             name.c_str(), "ケイ", sender.c_str());
    }
    int run(const std::string& answer, SelectionMasks& masks) {
        platform::BufferConsole typed(answer);
        RunContext c{typed};
        c.files = ctx.files;
        int r = select_aks(c, masks) ? 0 : -1;
        shown = typed.output();
        return r;
    }
    // The selection buffer as the prompt showed it, read back from the
    // work file, which is gone again.
    std::string buffer() const {
        const std::string prompt = "\nDown AK No. Select.(Ex. 1,-3,4-6,7-) \n>";
        EXPECT_EQ(workfiles(), 0);
        if (shown.size() < 1 + prompt.size()) return {};
        return shown.substr(1, shown.size() - 1 - prompt.size());
    }
    static int workfiles() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(".")) {
            n += e.path().filename().string().starts_with("_TAVRO-");
        }
        return n;
    }
    std::string shown;
};

TEST_F(SelectAks, OffersTheLastSendingOfEachAk) {
    writebytes("_TAVRO.LST", crlf(line(1, "AK000001", "ブレイド", "TARO") + line(2, "AK000002") +
                                  line(4, "AK000001", "ブレイド", "HANAKO") + line(5, "AK000003")));
    SelectionMasks masks{9, 9, 9, 9};
    ASSERT_EQ(run("1\n", masks), 0);
    const std::string buffer = " 1 AK000002 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO\n"
                               " 2 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :HANAKO\n"
                               " 3 AK000003 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO\n";
    EXPECT_EQ(shown, "\n" + buffer + "\nDown AK No. Select.(Ex. 1,-3,4-6,7-) \n>");
    EXPECT_EQ(this->buffer(), buffer);
    EXPECT_EQ(masks, (SelectionMasks{0x0002, 0, 0, 0}));  // entry 1 is AK 2

    ASSERT_EQ(run("2\n", masks), 0);
    EXPECT_EQ(masks, (SelectionMasks{0x0008, 0, 0, 0}));  // the last sending, AK 4
}

TEST_F(SelectAks, EndOfInputSelectsNothing) {
    writebytes("_TAVRO.LST", crlf(line(1, "AK000001")));
    SelectionMasks masks{9, 9, 9, 9};
    EXPECT_EQ(run("", masks), 0);
    EXPECT_EQ(masks, (SelectionMasks{0, 0, 0, 0}));
    // An empty line is an answer: the first entry.
    EXPECT_EQ(run("\n", masks), 0);
    EXPECT_EQ(masks, (SelectionMasks{1, 0, 0, 0}));
}

TEST_F(SelectAks, NoListFileAsksNothing) {
    SelectionMasks masks{9, 9, 9, 9};
    EXPECT_EQ(run("1\n", masks), -1);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(masks, (SelectionMasks{0, 0, 0, 0}));
    writebytes("_TAVRO.LST", "");
    EXPECT_EQ(run("1\n", masks), -1);
    EXPECT_EQ(shown, "");
}

TEST_F(SelectAks, SeventyLinesEndTheBufferAfterTheSixtyFourth) {
    // AKs 1-70; the 66th line repeats the 65th, so the 66th is the first
    // line after the 64th that no later line repeats.
    std::string list;
    for (int n = 1; n <= 70; ++n) list += line(n, text::cformat("AK%06d", n == 65 ? 66 : n));
    writebytes("_TAVRO.LST", crlf(list));
    SelectionMasks masks;
    ASSERT_EQ(run("60-\n", masks), 0);
    const std::string buffer = this->buffer();
    EXPECT_NE(buffer.find(line(64, "AK000064")), std::string::npos);
    EXPECT_EQ(buffer.find("AK000066"), std::string::npos);
    EXPECT_EQ(buffer.substr(buffer.size() - 47), "**************** End Of Buffer ***************\n");
    // "60-" runs to the hidden 65th entry, whose AK (66) cannot be chosen.
    EXPECT_EQ(masks, (SelectionMasks{0, 0, 0, 0xF800}));
}

TEST_F(SelectAks, ThreeDigitNumbersKeepTheirColumns) {
    // AK numbers from 100 on take a column more; their ID, name and pilot
    // still compare with the same AK's earlier line.
    writebytes("_TAVRO.LST", crlf(line(99, "AK000001") + line(100, "AK000002") + line(101, "AK000001")));
    SelectionMasks masks;
    ASSERT_EQ(run("-\n", masks), 0);
    EXPECT_EQ(buffer(), " 1 AK000002 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO\n"
                        " 2 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO\n");
    EXPECT_EQ(masks, (SelectionMasks{0, 0, 0, 0}));  // both above 64
}

}  // namespace
}  // namespace tavro
