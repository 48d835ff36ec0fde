/*
 * Builds the fixed-column header line of a message; the sender shown elsewhere goes through the
 * same fitting, so both are cut alike.
 */
#include "mailbox/captureline.h"

#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro::mailbox {

namespace {

std::string fitsender(std::string_view sender) {
    std::string out;
    for (std::size_t i = 0; i < sender.size();) {
        auto c = static_cast<unsigned char>(sender[i]);
        std::size_t len = text::isleadbyte(c) && i + 1 < sender.size() ? 2 : 1;
        // With 39 bytes out, a double-byte character would make 41: it is left out whole, and the
        // resize below fills byte 40 with a blank.
        if (out.size() + len > kSenderWidth) break;
        if (len == 1 && (c < 0x20 || c == 0x7F)) {
            out.push_back(' ');
        } else {
            out.append(sender.substr(i, len));
        }
        i += len;
    }
    out.resize(kSenderWidth, ' ');
    return out;
}

}  // namespace

std::string headerline(const std::optional<MailDate>& date, std::string_view sender, Mark mark) {
    // Both forms of the date take 20 bytes, which puts the sender at column 20. The year counts
    // from 1980: 45 gives 2025, written "25".
    std::string line = (date ? text::cformat("mail %02d/%02d/%02d %02d:%02d ", (1980 + date->year) % 100, date->month,
                                             date->day, date->hour, date->minute)
                             : std::string("mail --/--/-- --:-- ")) +
                       fitsender(sender);
    if (mark == Mark::returned) line += "  返却";
    line += "\n";
    return line;
}

std::string shownsender(std::string_view sender) {
    std::string shown = fitsender(sender);
    // For a sender all blank, npos + 1 wraps to 0 and the text comes out empty.
    shown.resize(shown.find_last_not_of(' ') + 1);
    return shown;
}

bool isdatedheader(std::string_view line) { return line.size() > 5 && text::isasciidigit(line[5]); }

}  // namespace tavro::mailbox
