// Mail text in its own character set turned into the program's Shift-JIS
// (CP932), through iconv.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/unicode.h"

namespace tavro::mailbox {

struct Converted {
    std::string text;        // CP932, line feeds kept, CR bytes dropped
    int leftout = 0;         // lines that held a character CP932 cannot hold
    bool readable = true;    // false: a character set iconv does not know
    // Not empty when the label was not followed: "UTF-8" for a text
    // labelled Shift-JIS that is UTF-8, "unlabelled" for a label nobody
    // knows on a text that reads without one.
    std::string readas;
    bool utf8 = false;       // read as UTF-8
};

class Iconv;
struct Source;

// The conversions of one mail. iconv loads a character set's module when a
// converter opens and unloads it when the last one closes, so the
// converters stay open while the mail is read.
class Cp932 {
public:
    Cp932();
    ~Cp932();
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;

    // `bytes` in the MIME character set `charset` as CP932. A text that
    // names no character set (or US-ASCII, which Japanese mailers put on
    // anything, or a label iconv does not know, such as unknown-8bit) is
    // taken as ISO-2022-JP when it holds its escape sequences, as UTF-8 when
    // it is valid UTF-8 with bytes above 0x7F, else as CP932 already when it
    // is Shift-JIS in form. Shift-JIS of every name is taken as CP932, its
    // superset, and left as it is, unless it is no Shift-JIS but valid
    // UTF-8. ISO-2022-JP of every name is read with the extensions of CP932
    // (see jistocp932). A UTF-8 byte order mark is dropped. Each line with a character that CP932 cannot hold (or
    // with bytes that are no text of its character set) becomes an empty
    // line, so that it can be no part of an AK, and is counted. The text
    // ends at a 0x1A byte, as a DOS text does.
    Converted text(std::string_view bytes, std::string_view charset);

    // A decoded header text (UTF-8, as the MIME library gives it) as CP932;
    // nothing when a character has no CP932 form. ISO-2022-JP written into a
    // header without RFC 2047 words (or inside words that call it US-ASCII)
    // comes through as its escape sequences and is read as ISO-2022-JP.
    std::optional<std::string> header(std::string_view utf8);

private:
    // The converter from `from` (an iconv name), opened on first use;
    // nothing when iconv does not know it.
    Iconv* from(const std::string& charset);
    Converted convert(std::string_view bytes, const Source& source);

    std::map<std::string, std::unique_ptr<Iconv>> open_;
    platform::Cp932Texts fromutf8_;
};

}  // namespace tavro::mailbox
