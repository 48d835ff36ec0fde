// The plain AK of AkFixture() as the AK reader holds it in memory, for the
// checks that are tested on an AK without a file. Plain C++.
//
//   plainakdata(ctx.ak);                   // value, money and names
//   EXPECT_EQ(report, plainakentry("...\n"));
#pragma once

#include <string>

#include "akdata/akrecord.h"
#include "support/bytefile.h"

namespace tavro::test {

// Value 12000, money 3000, ID "AK000001" and the names of AkFixture(); every
// other figure is left as it was.
inline void plainakdata(AkData& ak) {
    ak.value = 12000;
    ak.money = 3000;
    ak.id = "AK000001";
    ak.name = "ブレイド";
    ak.pilot = "ケイ";
    ak.note = "メモ";
    ak.parentext = "KAI";
}

// The list line that heads that AK's entries in the error report, as AK
// number 0 of the run.
inline const std::string kPlainAkLine = " 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         ";

// One error report entry of that AK: its list line, then `detail`.
inline std::string plainakentry(const std::string& detail) { return crlf(kPlainAkLine + "\n" + detail); }

}  // namespace tavro::test
