// ISO-2022-JP read into CP932 by arithmetic, over every JIS row and cell,
// against the Shift-JIS layout walked the other way and the system's own
// converter where it knows the row.
#include "mailbox/jis.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/iconvtext.h"

namespace tavro::mailbox {
namespace {

// Every double-byte code of the Shift-JIS layout that JIS rows reach, by
// the row and cell it stands for: two rows to a lead byte, the odd row's
// cells in the trail bytes below 0x9F.
std::map<std::pair<int, int>, std::string> layout() {
    std::map<std::pair<int, int>, std::string> codes;
    for (int lead = 0x81; lead <= 0xEF; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        const int firstrow = 2 * (lead - (lead <= 0x9F ? 0x81 : 0xC1)) + 1;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const bool odd = trail < 0x9F;
            const int row = odd ? firstrow : firstrow + 1;
            const int cell = odd ? trail - 0x40 + (trail < 0x7F ? 1 : 0) : trail - 0x9E;
            codes[{row, cell}] = std::string{static_cast<char>(lead), static_cast<char>(trail)};
        }
    }
    return codes;
}

TEST(Jis, EveryRowAndCell) {
    const std::map<std::pair<int, int>, std::string> codes = layout();
    ASSERT_EQ(codes.size(), 94u * 94u);  // each row and cell once
#ifndef _WIN32
    int checkedbysystem = 0;
#endif
    for (int row = 1; row <= 94; ++row) {
        const bool held = (row <= 8) || row == 13 || (row >= 16 && row <= 84) || (row >= 89 && row <= 92);
        for (int cell = 1; cell <= 94; ++cell) {
            const std::string jis = std::string("\x1B$B") + static_cast<char>(0x20 + row) +
                                    static_cast<char>(0x20 + cell) + "\x1B(B\n";
            std::optional<Converted> out = jistocp932(jis);
            ASSERT_TRUE(out);
            const std::string& code = codes.at({row, cell});
            if (!held) {
                EXPECT_EQ(out->text, "\n") << row << "," << cell;
                EXPECT_EQ(out->leftout, 1) << row << "," << cell;
                continue;
            }
            EXPECT_EQ(out->text, code + "\n") << row << "," << cell;
            EXPECT_EQ(out->leftout, 0) << row << "," << cell;
#ifndef _WIN32
            // Where glibc's ISO-2022-JP has the character, it agrees (the
            // converter of Windows' code pages is the one this replaces).
            if (std::optional<std::string> system = platform::convertwhole("CP932", "ISO-2022-JP", jis)) {
                EXPECT_EQ(out->text, *system) << row << "," << cell;
                ++checkedbysystem;
            }
#endif
        }
    }
#ifndef _WIN32
    EXPECT_GT(checkedbysystem, 6800);  // JIS X 0208's characters
#endif
}

TEST(Jis, ExtensionRowsAreCp932Characters) {
    // Row 13 and rows 89 to 92 land on characters the system's CP932 has.
    struct Row {
        int row;
        int characters;
    };
    for (Row r : {Row{13, 83}, Row{89, 94}, Row{90, 94}, Row{91, 94}, Row{92, 92}}) {
        int known = 0;
        for (int cell = 1; cell <= 94; ++cell) {
            const std::string jis = std::string("\x1B$B") + static_cast<char>(0x20 + r.row) +
                                    static_cast<char>(0x20 + cell) + "\x1B(B";
            std::optional<Converted> out = jistocp932(jis);
            ASSERT_TRUE(out);
            if (platform::convertwhole("UTF-8", "CP932", out->text)) ++known;
        }
        EXPECT_EQ(known, r.characters) << r.row;
    }
}

TEST(Jis, StateAndBrokenBytes) {
    struct Case {
        std::string bytes, cp932;
        int leftout;
    };
    for (const Case& c : {
             // the set stays over a line end, as careless writers leave it
             Case{"\x1B$B%1\n%$\x1B(B\n", "ケ\nイ\n", 0},
             // half a character, a byte above 0x7F that is no katakana
             Case{"\x1B$B%\x1B(B\nok\n", "\nok\n", 1},
             Case{"a\x80\nok", "\nok", 1},
             // 8-bit JIS katakana and JIS X 0208-1990's announcer
             Case{"\xB1\x1B&@\x1B$B%1\x1B(B", "ｱケ", 0},
         }) {
        std::optional<Converted> out = jistocp932(c.bytes);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->text, c.cp932);
        EXPECT_EQ(out->leftout, c.leftout);
    }
    // ISO-2022-JP-2's sets, the same on every host: Korean holds nothing
    // CP932 has (the line is left out), JIS X 0212 the IBM extensions, the
    // Greek half of ISO 8859-7 after ESC N its letters.
    const std::optional<Converted> korean = jistocp932("\x1B$(C0!\x1B(B");
    ASSERT_TRUE(korean);
    EXPECT_EQ(korean->text, "\n");
    EXPECT_EQ(korean->leftout, 1);
    const std::optional<Converted> supplement = jistocp932("\x1B$(D0)\x1B(B");
    ASSERT_TRUE(supplement);
    EXPECT_EQ(supplement->text, "\xFA\x68");
    const std::optional<Converted> greek = jistocp932("\x1B.F\x1BNa\x1BNb");
    ASSERT_TRUE(greek);
    EXPECT_EQ(greek->text, "αβ");
    // An escape of no set it knows (JIS X 0213, a stray ESC) leaves its line
    // out, and the lines after it are read.
    const std::optional<Converted> unknown = jistocp932("\x1B$(Q0!\x1B(B\nok\n");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->text, "\nok\n");
    EXPECT_EQ(unknown->leftout, 1);
}

}  // namespace
}  // namespace tavro::mailbox
