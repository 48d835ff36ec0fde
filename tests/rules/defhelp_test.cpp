/*
 * Checks the help screen for definition files byte for byte: a first half, a prompt that waits for
 * one key, that key shown back, then the second half. Each test feeds a BufferConsole with input,
 * runs defhelp and compares the collected output.
 */
#include "rules/defhelp.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro {
namespace {

// The blanks before each line end are part of the screen, so trimming them here breaks the
// comparison.
const std::string kFirstHalf =
    "　－－－－－　記述書式　－－－－－－－－－                \n"
    "MIN 数値                 <======  機体価値下限の指定      \n"
    "MAX 数値                 <======  機体価値上限の指定      \n"
    "WEIGHTMIN 数値           <======  機体重量下限の設定      \n"
    "WEIGHTMAX 数値           <======  機体重量上限の設定      \n"
    "EXPMIN 数値              <======  ドーラーの戦歴下限の設定 \n"
    "EXPMAX 数値              <======  ドーラーの戦歴上限の設定 \n"
    "WINMAX 数値              <======  ドーラーの勝数上限の設定 \n"
    "USEMIN 数値              <======  武器の使用回数下限の設定 \n"
    "USEMAX 数値              <======  武器の使用回数上限の設定 \n"
    "VER 数値                 <======  武器バージョンの指定    \n"
    "WEPON ディリクトリ名 [LOCAL] <==  武装パラメータチェック   \n"
    "MAIL  メールファイル名 [ダウン先ディリクトリ]              \n"
    "                         <======  機体の自動ダウンロード  \n"
    "PILOT ドーラー名 [ファイル名] <=  指定のドーラーの最新のみ\n"
    "LOG   ＰＡＸファイル名   <======  Ｃｒ、ＭＴＬのチェック  \n";

const std::string kPrompt = "\n---------なにかキーを押してください------------\n\n";

const std::string kSecondHalf =
    "RANGE 数値               <======  武装の射程範囲の指定    \n"
    "TURBO                    <======  反応増幅装置禁止        \n"
    "+[武装タイプ]            <======  第一武装必須武装タイプ  \n"
    "-[武装タイプ]            <======  第一武装禁止武装タイプ  \n"
    "[武装名]                 <======  禁止武装名              \n";

TEST(DefHelp, ShowsTheKeyBetweenTheHalves) {
    // The second key stays in the input, which shows afterwards how many were consumed.
    platform::BufferConsole con("xy");
    defhelp(con);
    EXPECT_EQ(con.output(), kFirstHalf + kPrompt + "x" + kSecondHalf);
    EXPECT_EQ(con.getkey(), 'y');  // one key only
}

TEST(DefHelp, EnterShowsACarriageReturn) {
    // The carriage return is passed on as it is, with no newline added.
    platform::BufferConsole con("\r");
    defhelp(con);
    EXPECT_EQ(con.output(), kFirstHalf + kPrompt + "\r" + kSecondHalf);
}

TEST(DefHelp, EndOfInputContinuesWithNothingShown) {
    platform::BufferConsole con;
    // The console has no input at all, so the end-of-input value must not be printed as a
    // character.
    defhelp(con);
    EXPECT_EQ(con.output(), kFirstHalf + kPrompt + kSecondHalf);
}

// The screen's bytes as the console receives them: a full-width space opens
// it, and its rules are full-width hyphen-minus, 0x81 0x7C in this code page.
TEST(DefHelp, ShiftJisBytes) {
    platform::BufferConsole con;
    defhelp(con);
    const std::string& out = con.output();
    EXPECT_EQ(out.substr(0, 4), "\x81\x40\x81\x7C");
    // 　－－－－－　記述書式　－－－－－－－－－ and 16 blanks
    const std::string first = out.substr(0, out.find('\n'));
    // The text is 21 full-width characters of two bytes each: 42 bytes, then the blanks.
    ASSERT_EQ(first.size(), 2u * 21 + 16);
    std::size_t dashes = 0;
    // Stepping by two stays on character boundaries, so a trail byte and the next lead byte cannot
    // pass for a dash. The expected count is 5 plus 9.
    for (std::size_t i = 0; i + 1 < 42; i += 2) {
        if (first.compare(i, 2, "\x81\x7C") == 0) ++dashes;
    }
    EXPECT_EQ(dashes, 14u);
}

}  // namespace
}  // namespace tavro
