// Shared pieces of the command-line tests.
#pragma once

#include <string>
#include <string_view>

#include "support/filetime.h"
#include "support/tempdir.h"
#include "support/utf8text.h"

namespace tavro::test {

// `text` padded with blanks to `width` bytes (a left-aligned column).
inline std::string col(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The system the program was built for, as its usage screen names it.
#ifdef _WIN32
inline const std::string kSystem = "Windows";
#else
inline const std::string kSystem = "Linux";
#endif

// The usage screen, as the program prints it.
inline std::string usagescreen() {
    return "tavro - Kelsorn AK data checker for " + kSystem + "\n"
           "Copyright (C) 2026 the tavro developers\n\n"
           "KELSORN AKDATA CHECKING LISTING NOW....\n"
           "Title     : Kelsorn Armor Knight Data Check Program \n"
           "Author    : the tavro developers\n"
           "\nTAVRO [ AkFileName ]  [ DefFileName ] [ MailFileName] [ ｵﾌﾟｼｮﾝ ]\n"
           "   AkFileName : 武装のチェックをするＡＫデータファイル。（ワイルドカード対応）\n"
           "   DefFileName: チェック定義ファイル。\n"
           "オプション\n"
           "-Wﾃﾞｨﾘｸﾄﾘ名 :  武装データ指定。         -MAXnnnn :  機体価値上限。\n"
           "-Mﾌｧｲﾙ名    :  データ切り出し。[ID].DAT -MINnnnn :  機体価値下限。\n"
           "-Nﾌｧｲﾙ名    :  データ切り出し。番号.DAT -RANGEn  :  射程範囲設定。\n"
           "-Lﾌｧｲﾙ名    :  Cr & MTL確認指定。       -Sn      :  ソート指定    \n"
           "-MTL        :  MTLの初期化禁止。         (0:先着 1:機体価値 2:ID) \n"
           "-Cｘ[ｘ....][+|-]:  武装タイプの指定。  -?       :  DefFileのHELP。\n"
           "\n";
}

inline const std::string kNoAbnormality = "\nデータに異常はありません。\n";

}  // namespace tavro::test
