// Shared pieces of the mail extraction tests: mail files of AKs behind header
// lines, and the saved files as the extraction writes them.
#pragma once

#include <ctime>
#include <string>

#include "cli/cli_support.h"
#include "support/akfixture.h"
#include "support/mailak.h"
#include "text/cformat.h"

namespace tavro::test {

// An AK of the given ID and pilot; the note tells sendings apart.
inline AkFixture mailfixture(const std::string& id, const std::string& pilot = "ケイ",
                             const std::string& note = "メモ") {
    return AkFixture().set(field::id, id).set(field::pilot, pilot).set(field::note, note);
}

// A header line of form C: "nnnn yy/mm/dd hh:mm", the sender at column 40.
inline std::string headerC(const std::string& date, const std::string& sender) {
    return col("0012 " + date, 40) + sender + "\n";
}

// Form A: the date at column 40 of the header line, the sender at column 10
// of the line after it.
inline std::string headerA(const std::string& date, const std::string& sender) {
    return col("No.0012  Subject: AK", 40) + date + "\n" + col("From:", 10) + sender + "\n";
}

// A mail of `count` AKs whose IDs begin with `prefix` and a four-digit
// number, behind one header line.
inline std::string mailof(const std::string& prefix, int count) {
    std::string text = headerC("26/11/02 09:15", "TARO");
    for (int n = 1; n <= count; ++n) text += mailak(mailfixture(prefix + text::cformat("%04d", n))) + "\n";
    return text;
}

// The file the extraction saves for an AK: its 66 mail lines with CR LF.
inline std::string savedak(const AkFixture& ak) { return crlf(mailak(ak)); }

// A file's modification time as "yyyy-mm-dd hh:mm:ss" in UTC (the tests run
// the program with TZ=UTC).
inline std::string mtimeof(const std::string& path) {
    const std::time_t t = mtime(path);
    if (t == -1) return "missing";
    const std::tm* tm = std::gmtime(&t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", tm);
    return buf;
}

inline const std::string kMailRead = "\nメールの読み込みを終了しました。\n";

}  // namespace tavro::test
