#include "rules/typecodes.h"

#include <cstddef>

namespace tavro {

namespace {

struct TypeCode {
    uint16_t code;  // lead byte * 256 + trail byte
    uint8_t word;   // 1 to 4
    uint8_t bit;    // 0 to 15
};

// Every weapon type character and the bit it stands for. A second code for
// the same bit is the first with its trail byte lowered by 0x20: that is what
// upper-casing a text byte by byte makes of a full-width letter whose trail
// byte is 0x61-0x7A, so a type option typed in any case still finds its bit.
constexpr TypeCode kTypeCodes[] = {
    {0x9492, 1, 0},   // 白
    {0x93CB, 1, 1},   // 突
    {0x938A, 1, 2},   // 投
    {0x8ECB, 1, 3},   // 射
    {0x8261, 1, 4},   // Ｂ
    {0x8241, 1, 4},   //   (Ｂ upper-cased)
    {0x8271, 1, 5},   // Ｒ
    {0x8251, 1, 5},   // ２ (Ｒ upper-cased)
    {0x826C, 1, 6},   // Ｍ
    {0x824C, 1, 6},   //   (Ｍ upper-cased)
    {0x9240, 1, 7},   // 叩
    {0x90D8, 1, 8},   // 切
    {0x8C95, 1, 9},   // 剣
    {0x8266, 1, 10},  // Ｇ
    {0x8246, 1, 10},  //   (Ｇ upper-cased)
    {0x8F82, 1, 11},  // 盾 (a shield)
    {0x9364, 1, 12},  // 電
    {0x9344, 1, 12},  // 泥 (電 upper-cased)
    {0x898C, 1, 13},  // 煙
    {0x9453, 1, 14},  // 粘
    {0x94BD, 1, 15},  // 反

    {0x97E2, 2, 0},   // 冷
    {0x89CE, 2, 1},   // 火
    {0x944D, 2, 2},   // 熱
    {0x8E5F, 2, 3},   // 酸
    {0x91CF, 2, 4},   // 耐
    {0x9368, 2, 5},   // 塗
    {0x9348, 2, 5},   // 滴 (塗 upper-cased)
    {0x8264, 2, 6},   // Ｅ
    {0x8244, 2, 6},   //   (Ｅ upper-cased)
    {0x8F64, 2, 7},   // 重
    {0x8F44, 2, 7},   // 愁 (重 upper-cased)
    {0x949B, 2, 8},   // 縛
    {0x9286, 2, 9},   // 中
    {0x8C7D, 2, 10},  // 迎
    {0x835D, 2, 11},  // ゾ
    {0x89B9, 2, 12},  // 音
    {0x9270, 2, 13},  // 恥
    {0x9250, 2, 13},  // 単 (恥 upper-cased)
    {0x9349, 2, 14},  // 的
    {0x8BD6, 2, 15},  // 禁

    {0x95CF, 3, 0},   // 変
    {0x935C, 3, 1},   // 貼
    {0x8CF5, 3, 2},   // 光
    {0x8EA5, 3, 3},   // 磁
    {0x91C5, 3, 4},   // 打
    {0x8265, 3, 5},   // Ｆ
    {0x8245, 3, 5},   //   (Ｆ upper-cased)
    {0x95D4, 3, 6},   // 返
    {0x8EC0, 3, 7},   // 実
    {0x826F, 3, 8},   // Ｐ
    {0x824F, 3, 8},   // ０ (Ｐ upper-cased)
    {0x90B8, 3, 9},   // 精
    {0x94F0, 3, 10},  // 避
    {0x8381, 3, 11},  // メ
    {0x9084, 3, 12},  // 推
    {0x92D7, 3, 13},  // 潰
    {0x8277, 3, 14},  // Ｘ
    {0x8257, 3, 14},  // ８ (Ｘ upper-cased)
    {0x9265, 3, 15},  // 弾
    {0x9245, 3, 15},  // 脱 (弾 upper-cased)

    {0x97AC, 4, 0},   // 流
    {0x935D, 4, 1},   // 転
    {0x8260, 4, 2},   // Ａ
    {0x8262, 4, 3},   // Ｃ
    {0x8242, 4, 3},   //   (Ｃ upper-cased)
    {0x8267, 4, 4},   // Ｈ
    {0x8247, 4, 4},   //   (Ｈ upper-cased)
    {0x8FE7, 4, 5},   // 冗
    {0x8151, 4, 6},   // ＿
    {0x8EF3, 4, 7},   // 受
};

static_assert(std::size(kTypeCodes) == 71);

}  // namespace

uint16_t typecode(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    return static_cast<uint16_t>(byte(at) * 256 + byte(at + 1));
}

bool typebit(TypeSet& work, uint16_t code) {
    for (const TypeCode& t : kTypeCodes) {
        if (t.code == code) {
            work[t.word - 1] = static_cast<uint16_t>(work[t.word - 1] | (1u << t.bit));
            return true;
        }
    }
    return false;
}

std::string typeletters(const TypeSet& set) {
    std::string letters;
    TypeSet shown = kNoTypes;
    // Each bit's first code is its own character; a second code follows it.
    for (const TypeCode& t : kTypeCodes) {
        const auto bit = static_cast<uint16_t>(1u << t.bit);
        uint16_t& done = shown[t.word - 1];
        if ((set[t.word - 1] & bit) == 0 || (done & bit) != 0) continue;
        done = static_cast<uint16_t>(done | bit);
        letters += static_cast<char>(t.code >> 8);
        letters += static_cast<char>(t.code & 0xFF);
    }
    return letters;
}

bool meets(const TypeSet& a, const TypeSet& b) {
    for (std::size_t w = 0; w < a.size(); ++w) {
        if ((a[w] & b[w]) != 0) return true;
    }
    return false;
}

bool covers(const TypeSet& a, const TypeSet& b) {
    for (std::size_t w = 0; w < a.size(); ++w) {
        if (b[w] != 0 && (a[w] & b[w]) != b[w]) return false;
    }
    return true;
}

void storeset(const TypeSet& work, TypeSet& set1, TypeSet& set2) {
    if (set1 == kNoTypes) {
        set1 = work;
    } else {
        set2 = work;
    }
}

int skipspace(int start, const std::string& text) {
    if (start < 0) return -1;
    auto i = static_cast<std::size_t>(start);
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || text[i] == '\n' || text[i] == '\0') return -1;
    return static_cast<int>(i);
}

}  // namespace tavro
