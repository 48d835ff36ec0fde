// What the report says of each fate an AK can meet, in one table: its name
// in the report's JSON, its label on the page (UTF-8, whatever the text
// encoding of the file that includes this), the tone the page shows it in,
// and which counts of the summary hold it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "run/runobserver.h"

namespace tavro::report {

constexpr std::size_t kFates = static_cast<std::size_t>(AkFate::superseded) + 1;

enum class Tone : uint8_t { plain, ok, ng };

// Which of the summary's counts show a fate.
enum class Counted : uint8_t { files = 1, mail = 2, both = 3 };

struct FateFacts {
    AkFate fate;
    std::string_view json;
    std::u8string_view label;
    Tone tone;
    Counted counted;
};

inline constexpr std::array<FateFacts, kFates> kFateTable{{
    {AkFate::passed, "passed", u8"合格", Tone::ok, Counted::files},
    {AkFate::refused, "refused", u8"不合格", Tone::ng, Counted::both},
    {AkFate::listed, "listed", u8"一覧のみ（チェックなし）", Tone::plain, Counted::files},
    {AkFate::notread, "notRead", u8"AKなし", Tone::plain, Counted::both},
    {AkFate::saved, "saved", u8"保存", Tone::ok, Counted::mail},
    {AkFate::notsaved, "notSaved", u8"保存できず", Tone::ng, Counted::mail},
    {AkFate::returned, "returned", u8"返却メールのため見送り", Tone::plain, Counted::mail},
    {AkFate::notnewer, "notNewer", u8"保存済みより新しくないため見送り", Tone::plain, Counted::mail},
    {AkFate::notchosen, "notChosen", u8"選ばれず", Tone::plain, Counted::mail},
    {AkFate::incomplete, "incomplete", u8"データ不完全", Tone::ng, Counted::mail},
    {AkFate::superseded, "superseded", u8"同じパイロットの後のAKを採用", Tone::plain, Counted::mail},
}};

// Every fate in its own place, each with a name and a label: a fate added
// to AkFate without its line here does not compile.
constexpr bool tablecomplete() {
    for (std::size_t i = 0; i < kFates; ++i) {
        const FateFacts& f = kFateTable[i];
        if (static_cast<std::size_t>(f.fate) != i || f.json.empty() || f.label.empty()) return false;
    }
    return true;
}
static_assert(tablecomplete(), "every AkFate needs its line in kFateTable, in the order of AkFate");

constexpr const FateFacts& fatefacts(AkFate fate) { return kFateTable[static_cast<std::size_t>(fate)]; }

constexpr bool counts(const FateFacts& f, Counted where) {
    return (static_cast<uint8_t>(f.counted) & static_cast<uint8_t>(where)) != 0;
}

}  // namespace tavro::report
