/*
 * Writes the banner and the option summary to the console as fixed text; only the first line
 * depends on the system the program was built for.
 */
#include "driver/usage.h"

#include "platform/host.h"

namespace tavro {

void showusage(platform::Console& con) {
    con.write(platform::buildsystem() == platform::System::windows ? "tavro - Kelsorn AK data checker for Windows\n"
                                                                    : "tavro - Kelsorn AK data checker for Linux\n");
    con.write("Copyright (C) 2026 the tavro developers\n\n");
    con.write("KELSORN AKDATA CHECKING LISTING NOW....\n");
    con.write("Title     : Kelsorn Armor Knight Data Check Program \n");
    con.write("Author    : the tavro developers\n");
    con.write("\nTAVRO [ AkFileName ]  [ DefFileName ] [ MailFileName] [ ｵﾌﾟｼｮﾝ ]\n");
    con.write("   AkFileName : 武装のチェックをするＡＫデータファイル。（ワイルドカード対応）\n");
    con.write("   DefFileName: チェック定義ファイル。\n");
    con.write("オプション\n");
    // From here on a line can hold two unrelated options side by side, padded with blanks to line
    // up the right column.
    con.write("-Wﾃﾞｨﾘｸﾄﾘ名 :  武装データ指定。         -MAXnnnn :  機体価値上限。\n");
    con.write("-Mﾌｧｲﾙ名    :  データ切り出し。[ID].DAT -MINnnnn :  機体価値下限。\n");
    con.write("-Nﾌｧｲﾙ名    :  データ切り出し。番号.DAT -RANGEn  :  射程範囲設定。\n");
    con.write("-Lﾌｧｲﾙ名    :  Cr & MTL確認指定。       -Sn      :  ソート指定    \n");
    // The values in parentheses belong to -Sn on the line above, not to -MTL; sortkey numbers the
    // same orders from 1.
    con.write("-MTL        :  MTLの初期化禁止。         (0:先着 1:機体価値 2:ID) \n");
    con.write("-Cｘ[ｘ....][+|-]:  武装タイプの指定。  -?       :  DefFileのHELP。\n");
    con.write("\n");
}

}  // namespace tavro
