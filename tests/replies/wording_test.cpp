// The reply's wording and headers in-process: what each finding is said to
// mean, the template's placeholders among Shift-JIS text, and the mail's
// addresses and subjects as a reply may carry them.
#include <gtest/gtest.h>

#include "replies/compose.h"
#include "replies/wording.h"

namespace tavro::replies {
namespace {

TEST(ReplyWording, EachFindingIsExplainedByItsKind) {
    struct Case {
        const char* finding;
        const char* means;  // how the meaning begins
    };
    for (const Case& c : {
             Case{"機体価値が違います。  14000Cr\n", "機体価値が大会の上限か下限"},
             Case{"機体重量が違います。  5200\n", "機体重量が大会の"},
             Case{"武器バージョン違反。  Ver.V0.9\n", "AK の武器バージョン"},
             Case{"武器タイプ違反。      16)ノート                          \n", "大会が必ず積むように"},
             Case{"武器タイプ違反。      2)ミサイル                          ミ\n", "その武装欄の武装が、大会で禁止"},
             Case{"AKDATA : 価格  12000 :重量 4800 :反応性能  12 :移動力  3\n", "AK の書いている機体価値か重量"},
             Case{"AKDATA : 1)ライフル : 装備フラグ : 右手 : 0\n", "その武装欄の武装が、装備フラグ"},
             Case{"AKDATA : ＭＤ２             :価格  300 :レベル  2 :攻撃修正  1 :防御修正  1\n", "部品か武装の値が"},
             Case{"ＣＯＭ名 : なし : 価格  100 : 重量   10 : レベル :  1\n", "その部品の名前がないのに"},
             Case{"CATALOG:場数  10 :勝数   3 :破壊数  1 :脱出数  0\nAKDATA :場数  12 :勝数   3 :破壊数  1 :脱出数  0\n",
                  "AK の場数、勝数"},
             Case{"武装違反。：反応増幅装置（ターボ）\n", "反応増幅装置を禁止した"},
             Case{"\n何か新しい異常\n", "AK が大会のルールかカタログと合いません。"},
         }) {
        SCOPED_TRACE(c.finding);
        EXPECT_TRUE(meaningof(c.finding).means.starts_with(c.means)) << meaningof(c.finding).means;
        EXPECT_FALSE(meaningof(c.finding).change.empty());
    }
}

TEST(ReplyWording, PlaceholdersAreFoundBetweenDoubleByteCharacters) {
    Entry e;
    e.id = "KEI01";
    e.sender = "ケイ";
    // "ボ" is 0x83 0x7B: its second byte is "{", which opens no placeholder.
    EXPECT_EQ(replytext("ボTITLE} {ID}\n", e, "杯"), "ボTITLE} KEI01\n");
    EXPECT_EQ(unknownplaceholder("ボRESLUT}\n"), std::nullopt);
    EXPECT_EQ(unknownplaceholder("# {NOTE} in a note\n{RESLUT}\n"), "{RESLUT}");
    // A line whose placeholders all come out empty goes; a note too.
    EXPECT_EQ(replytext("# note\n{SENDER} 様\n大会: {TITLE}\n{TITLE}{ID}\n", e, ""), "ケイ 様\nKEI01\n");
}

TEST(ReplyHeaders, OnlyAPlainAddressIsWritten) {
    for (const char* good : {"kei@example.jp", "a.b+c@mail.example.co.jp"}) EXPECT_EQ(safeaddress(good), good);
    for (const char* bad : {"", "kei", "@example.jp", "kei@", "kei@example.jp\r\nBcc: x@example.org",
                            "kei@example.jp, x@example.org", "\"kei\"@example.jp", "=?utf-8?q?k=40x?=@example.jp",
                            "kei@exa mple.jp", "kei@[127.0.0.1]", "a@b@example.jp", "kei@example.jp>"}) {
        EXPECT_EQ(safeaddress(bad), std::nullopt) << bad;
    }
}

TEST(ReplyHeaders, TheSubjectIsAnsweredOnceOnOneLine) {
    struct Case {
        const char* subject;
        const char* reply;
    };
    for (const Case& c : {Case{"entry", "Re: entry"}, Case{"Re: entry", "Re: entry"}, Case{"RE: entry", "Re: entry"},
                          Case{"re:Re: RE:entry", "Re: entry"}, Case{"entry\r\nBcc: x@example.org", "Re: entry Bcc: x@example.org"},
                          Case{"a\tb\x7f" "c", "Re: a b c"}, Case{"Reply wanted", "Re: Reply wanted"}, Case{"", "Re:"},
                          Case{"  Re:  ", "Re:"}}) {
        EXPECT_EQ(replysubject(c.subject), c.reply) << c.subject;
    }
}

}  // namespace
}  // namespace tavro::replies
