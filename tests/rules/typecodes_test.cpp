/*
 * Checks how two-byte type characters become bits in a TypeSet of four 16-bit words, and how such
 * sets are compared, stored and turned back into text. A code is built from two bytes, typebit
 * adds its bit to a set, and typeletters goes the other way. The order of kTypeLetters is the
 * reference for both directions, so a change to the bit order has to be made there too. Blank
 * skipping is checked separately at the end. The tests share constants but no changing state, so
 * they can run in any order.
 */
#include "rules/typecodes.h"

#include <gtest/gtest.h>

#include <string>

#include "text/sjis.h"

namespace tavro {
namespace {

// The casts matter where char is signed: the byte 0x82 would otherwise count as -126 and spoil the
// code. With them, 0x82 and 0x61 give 0x8261, which is Ｂ. Unlike typecode it does not handle the
// end of the text, so a full pair has to start at i.
uint16_t codeat(const std::string& s, std::size_t i) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[i]) * 256 + static_cast<unsigned char>(s[i + 1]));
}

// Starts from an empty set, so a code that stands for no type gives kNoTypes; the tests below rely
// on that to tell known codes from unknown ones.
TypeSet bitsof(uint16_t code) {
    TypeSet set = kNoTypes;
    typebit(set, code);
    return set;
}

int popcount(const TypeSet& s) {
    int n = 0;
    for (uint16_t w : s) n += __builtin_popcount(w);
    return n;
}

// Every character that stands for a type, in the order of its bits: word 1
// bit 0 first, word 4 bit 7 last.
const std::string kTypeLetters =
    "白突投射ＢＲＭ叩切剣Ｇ盾電煙粘反"
    "冷火熱酸耐塗Ｅ重縛中迎ゾ音恥的禁"
    "変貼光磁打Ｆ返実Ｐ精避メ推潰Ｘ弾"
    "流転ＡＣＨ冗＿受";

TEST(TypeCode, LeadTimes256PlusTrailAndZeroPastTheEnd) {
    const std::string text = "盾\x8F";  // 0x8F 0x82, then a lead byte the end parted from its trail
    EXPECT_EQ(typecode(text, 0), 0x8F82);
    // An odd offset joins the trail of one character to the lead of the next, so a caller has to
    // step by two bytes to stay on whole characters.
    EXPECT_EQ(typecode(text, 1), 0x828F);
    EXPECT_EQ(typecode(text, 2), 0x8F00);
    EXPECT_EQ(typecode(text, 3), 0x0000);
}

TEST(TypeBit, EachCharacterSetsItsOwnBitInOrder) {
    // An assertion that stops the test, since the loop would read past the end of a shorter text.
    ASSERT_EQ(kTypeLetters.size(), 56u * 2);
    for (std::size_t i = 0; i < 56; ++i) {
        TypeSet expected = kNoTypes;
        // Sixteen characters to a word: 盾 has index 11 and gives 0x0800 in word 1, and Ｐ has index
        // 40 and gives 0x0100 in word 3.
        expected[i / 16] = static_cast<uint16_t>(1u << (i % 16));
        EXPECT_EQ(bitsof(codeat(kTypeLetters, 2 * i)), expected) << "character " << i;
    }
}

TEST(TypeBit, AllCharactersTogetherFillEveryBit) {
    TypeSet set = kNoTypes;
    for (std::size_t i = 0; i < kTypeLetters.size(); i += 2) typebit(set, codeat(kTypeLetters, i));
    EXPECT_EQ(set, (TypeSet{0xFFFF, 0xFFFF, 0xFFFF, 0x00FF}));
}

// Back from bits to characters: each bit by its own character, also when
// the set came from a second code (upper-cased text), in bit order.
TEST(TypeLetters, EachBitByItsOwnCharacter) {
    EXPECT_EQ(typeletters(kNoTypes), "");
    EXPECT_EQ(typeletters(TypeSet{0xFFFF, 0xFFFF, 0xFFFF, 0x00FF}), kTypeLetters);
    TypeSet set = kNoTypes;
    for (uint16_t code : {0x826F, 0x8251, 0x8F82, 0x8241}) typebit(set, code);  // Ｐ, ２ (Ｒ), 盾, Ｂ upper-cased
    EXPECT_EQ(typeletters(set), "ＢＲ盾Ｐ");
    // Bits past the table's (word 4 above bit 7) name no character.
    EXPECT_EQ(typeletters(TypeSet{0, 0, 0, 0xFF00}), "");
}

TEST(TypeBit, SeventyOneCodesEachSetOneBit) {
    int codes = 0;
    // The counter is wider than a code; a 16-bit one would wrap at 0xFFFF and the loop would not
    // end.
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        TypeSet set = kNoTypes;
        bool known = typebit(set, static_cast<uint16_t>(c));
        EXPECT_EQ(known, set != kNoTypes) << std::hex << c;
        if (set != kNoTypes) {
            ++codes;
            EXPECT_EQ(popcount(set), 1) << std::hex << c;
        }
    }
    // 56 characters by their own code, plus 15 that also have an upper-cased one.
    EXPECT_EQ(codes, 71);
}

// A type text upper-cased byte by byte must still name the same types.
TEST(TypeBit, UpperCasedCodeSetsTheSameBit) {
    int seconds = 0;
    for (uint32_t c = 0x8100; c <= 0xFCFF; ++c) {
        unsigned trail = c & 0xFF;
        // These trail bytes are the values of ASCII a to z, the ones that upper-casing moves down
        // by 0x20: 0x8261 becomes 0x8241. Other codes come through unchanged and need no second
        // entry.
        if (trail < 0x61 || trail > 0x7A) continue;
        TypeSet first = bitsof(static_cast<uint16_t>(c));
        if (first == kNoTypes) continue;
        std::string pair{static_cast<char>(c >> 8), static_cast<char>(trail)};
        std::string upper = text::upperbytes(pair);
        EXPECT_EQ(bitsof(codeat(upper, 0)), first) << std::hex << c;
        ++seconds;
    }
    // Keeps the loop from passing without having compared anything.
    EXPECT_EQ(seconds, 15);
}

TEST(TypeBit, SecondCodesMatchTheirFirst) {
    struct Pair { uint16_t second, first; };
    const Pair pairs[] = {
        {0x8241, 0x8261}, {0x8251, 0x8271}, {0x824C, 0x826C}, {0x8246, 0x8266}, {0x9344, 0x9364},
        {0x9348, 0x9368}, {0x8244, 0x8264}, {0x8F44, 0x8F64}, {0x9250, 0x9270}, {0x8245, 0x8265},
        {0x824F, 0x826F}, {0x8257, 0x8277}, {0x9245, 0x9265}, {0x8242, 0x8262}, {0x8247, 0x8267},
    };
    for (const Pair& p : pairs) {
        // Without this, two unknown codes would both give an empty set and count as a match.
        EXPECT_NE(bitsof(p.first), kNoTypes) << std::hex << p.first;
        EXPECT_EQ(bitsof(p.second), bitsof(p.first)) << std::hex << p.second;
    }
    EXPECT_EQ(bitsof(0x8241), (TypeSet{1u << 4, 0, 0, 0}));
}

TEST(TypeBit, CodesOutsideTheTableChangeNothing) {
    // The last code is Ａ less 0x20. Its trail, 0x60, lies just below the letters that upper-casing
    // moves, so Ａ has no second code.
    for (uint16_t code : {0x2020, 0x8140, 0x0000, 0x9184 /* 槍 */, 0x8260 - 0x20}) {
        TypeSet set{1, 2, 3, 4};
        EXPECT_FALSE(typebit(set, code)) << std::hex << code;
        EXPECT_EQ(set, (TypeSet{1, 2, 3, 4})) << std::hex << code;
    }
}

TEST(TypeBit, AddsToTheBitsAlreadySet) {
    TypeSet set{0x0001, 0, 0, 0};
    EXPECT_TRUE(typebit(set, 0x8C95));  // 剣
    EXPECT_TRUE(typebit(set, 0x8EF3));  // 受
    EXPECT_EQ(set, (TypeSet{0x0201, 0, 0, 0x0080}));
}

// meets asks for one shared bit, covers for every bit of b in a. An empty b is therefore covered
// by any set but met by none. Bits count within their own word, and one word that falls short is
// enough to fail covers.
TEST(TypeSets, MeetsAndCovers) {
    struct Case {
        TypeSet a, b;
        bool meets, covers;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, false, true},
        {{1, 0, 0, 0}, {0, 0, 0, 0}, false, true},
        {{0, 0, 0, 0}, {1, 0, 0, 0}, false, false},
        {{1, 0, 0, 0}, {1, 0, 0, 0}, true, true},
        {{3, 0, 0, 0}, {1, 0, 0, 0}, true, true},
        {{1, 0, 0, 0}, {3, 0, 0, 0}, true, false},  // shares a bit, lacks one
        {{1, 0, 0, 0}, {0, 1, 0, 0}, false, false}, // same bit, other word
        {{0, 0, 0, 0x80}, {0, 0, 0, 0x80}, true, true},
        {{0xF, 0, 4, 0}, {1, 0, 4, 0}, true, true},
        {{0xF, 0, 0, 0}, {1, 0, 4, 0}, true, false}, // one word of b not covered
        {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {0, 0x10, 0, 0}, true, true},
        {{0, 0x10, 0, 0}, kAllTypes, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meets(c.a, c.b), c.meets) << c.a[0] << "," << c.a[1] << " / " << c.b[0] << "," << c.b[1];
        EXPECT_EQ(covers(c.a, c.b), c.covers) << c.a[0] << "," << c.a[1] << " / " << c.b[0] << "," << c.b[1];
    }
}

// Set one counts as free while it is empty. After four stores the first and the last remain, and
// those between are lost.
TEST(StoreSet, FirstStoreFillsSetOneLaterOnesOverwriteSetTwo) {
    TypeSet set1 = kNoTypes, set2 = kAllTypes;
    const TypeSet stores[] = {{1, 0, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}, {8, 0, 0, 0}};
    storeset(stores[0], set1, set2);
    EXPECT_EQ(set1, stores[0]);
    EXPECT_EQ(set2, kAllTypes);
    for (int i = 1; i < 4; ++i) {
        storeset(stores[i], set1, set2);
        EXPECT_EQ(set1, stores[0]);
        EXPECT_EQ(set2, stores[i]);
    }
}

// Storing nothing must not use up set one or clear set two, so the next real store still lands in
// set one.
TEST(StoreSet, EmptyStoreLeavesSetOneFree) {
    TypeSet set1 = kNoTypes, set2 = kAllTypes;
    storeset(kNoTypes, set1, set2);
    EXPECT_EQ(set1, kNoTypes);
    EXPECT_EQ(set2, kAllTypes);
    storeset({0, 0, 1, 0}, set1, set2);
    EXPECT_EQ(set1, (TypeSet{0, 0, 1, 0}));
    EXPECT_EQ(set2, kAllTypes);
}

// Gives the index of the first character from start on that is not a blank, or -1 when a newline,
// a NUL or the end of the text comes first. A tab or a carriage return counts as a character to
// stop at.
TEST(SkipSpace, Cases) {
    struct Case {
        int start;
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {1, "a  b", 3},
        {1, "a  \n", -1},
        {1, "a\tb", 1},  // a tab is not a blank
        {0, "x", 0},
        {1, "a   ", -1},  // the end of the text
        {1, "a", -1},
        {5, "a", -1},  // already past the end
        {0, std::string("  \0b", 4), -1},
        {0, "\n", -1},
        {2, "ab\r\n", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skipspace(c.start, c.text), c.expected) << c.start << " in \"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace tavro
