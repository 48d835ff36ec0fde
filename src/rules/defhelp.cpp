/*
 * Prints the syntax help of the definition file: the first table, a prompt that waits for a key,
 * then the second table. Nothing ties these texts to the keyword table that reads the file, so a
 * keyword added or changed there has to be changed here by hand.
 */
#include "rules/defhelp.h"

namespace tavro {

namespace {

// Each text carries its own line feed, because the loop in defhelp adds none.
constexpr const char* kFirstHalf[] = {
    "　－－－－－　記述書式　－－－－－－－－－                \n",
    "MIN 数値                 <======  機体価値下限の指定      \n",
    "MAX 数値                 <======  機体価値上限の指定      \n",
    "WEIGHTMIN 数値           <======  機体重量下限の設定      \n",
    "WEIGHTMAX 数値           <======  機体重量上限の設定      \n",
    "EXPMIN 数値              <======  ドーラーの戦歴下限の設定 \n",
    "EXPMAX 数値              <======  ドーラーの戦歴上限の設定 \n",
    "WINMAX 数値              <======  ドーラーの勝数上限の設定 \n",
    "USEMIN 数値              <======  武器の使用回数下限の設定 \n",
    "USEMAX 数値              <======  武器の使用回数上限の設定 \n",
    "VER 数値                 <======  武器バージョンの指定    \n",
    "WEPON ディリクトリ名 [LOCAL] <==  武装パラメータチェック   \n",
    "MAIL  メールファイル名 [ダウン先ディリクトリ]              \n",
    "                         <======  機体の自動ダウンロード  \n",
    "PILOT ドーラー名 [ファイル名] <=  指定のドーラーの最新のみ\n",
    "LOG   ＰＡＸファイル名   <======  Ｃｒ、ＭＴＬのチェック  \n",
};

// Shown only after the key wait, so a line moved between the tables moves to the other side of the
// prompt.
constexpr const char* kSecondHalf[] = {
    "RANGE 数値               <======  武装の射程範囲の指定    \n",
    "TURBO                    <======  反応増幅装置禁止        \n",
    "+[武装タイプ]            <======  第一武装必須武装タイプ  \n",
    "-[武装タイプ]            <======  第一武装禁止武装タイプ  \n",
    "[武装名]                 <======  禁止武装名              \n",
};

}  // namespace

void defhelp(platform::Console& con) {
    for (const char* line : kFirstHalf) con.write(line);
    con.write("\n---------なにかキーを押してください------------\n\n");
    // Whatever key continues, and it is shown. At the end of input there is
    // no key: nothing to show, and the screen goes on.
    int key = con.getkey();
    // The test keeps a negative result, the end of input, from being printed as a character.
    if (key >= 0) con.printf("%c", key);
    for (const char* line : kSecondHalf) con.write(line);
}

}  // namespace tavro
