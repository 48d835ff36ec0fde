/*
 * Cp932ToUtf8 turns output into UTF-8 piece by piece: convert() keeps an unfinished lead byte in
 * held_ for the next call, and finish() gives it up as U+FFFD. utf8tocp932() converts one whole
 * line the other way and keeps nothing between calls. consoleutf8() weighs a forced choice before
 * the terminal and its character set, which localecodeset() can supply.
 */
#include "platform/termcode.h"

#include <langinfo.h>

#include <cerrno>
#include <clocale>

#include "platform/iconvtext.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool istrailbyte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

}  // namespace

Cp932ToUtf8::Cp932ToUtf8() : cd_(::iconv_open("UTF-8", "CP932")) {}

Cp932ToUtf8::~Cp932ToUtf8() {
    if (ready()) ::iconv_close(cd_);
}

std::string Cp932ToUtf8::convert(std::string_view bytes) {
    std::string in = held_;
    in.append(bytes);
    held_.clear();
    std::string out;
    std::string_view rest = in;
    while (!rest.empty()) {
        int err = 0;
        rest.remove_prefix(runiconv(cd_, rest, out, err));
        if (err == 0) break;
        const auto lead = static_cast<unsigned char>(rest[0]);
        // Only a lead byte at the very end waits: 0x83 ending one piece and 0x41 opening the next
        // are converted together as 0x83 0x41.
        if (rest.size() == 1 && text::isleadbyte(lead)) {
            held_.assign(rest);  // the trail byte comes with the next piece
            break;
        }
        out.append(kReplacement);
        // At least one byte goes on each pass, so the loop ends; 0x81 0x0A loses only 0x81, as
        // 0x0A lies below 0x40.
        bool pair = text::isleadbyte(lead) && rest.size() > 1 && istrailbyte(static_cast<unsigned char>(rest[1]));
        rest.remove_prefix(pair ? 2 : 1);
    }
    return out;
}

std::string Cp932ToUtf8::finish() {
    if (held_.empty()) return {};
    held_.clear();
    return std::string(kReplacement);
}

std::string utf8tocp932(std::string_view line) {
    iconv_t cd = ::iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(line);
    std::string out;
    std::string_view rest = line;
    while (!rest.empty()) {
        int err = 0;
        rest.remove_prefix(runiconv(cd, rest, out, err));
        if (err == 0) break;
        // A character CP932 lacks goes whole; a stray byte goes alone.
        out.push_back('?');
        // A length of 0 still drops one byte, or the loop would stand still on it.
        std::size_t n = text::utf8length(rest);
        rest.remove_prefix(n ? n : 1);
    }
    ::iconv_close(cd);
    return out;
}

bool consoleutf8(bool terminal, std::string_view forced, std::string_view codeset) {
    const std::string force = text::upperbytes(forced);
    const std::string shown = text::upperbytes(codeset);
    if (force == "SJIS") return false;
    if (force == "UTF-8" || force == "UTF8") return true;
    return terminal && (shown == "UTF-8" || shown == "UTF8");
}

std::string localecodeset() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied before the next setlocale call, which may overwrite the string that `current` points
    // to.
    const std::string saved = current ? current : "C";
    std::string codeset;
    if (std::setlocale(LC_CTYPE, "")) {
        if (const char* cs = ::nl_langinfo(CODESET)) codeset = cs;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return codeset;
}

}  // namespace tavro::platform
