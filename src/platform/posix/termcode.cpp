#include "platform/posix/termcode.h"

#include <langinfo.h>

#include <cerrno>
#include <clocale>

#include "platform/detail/console.h"
#include "platform/iconvtext.h"
#include "platform/unicode.h"
#include "text/cp932table.h"
#include "text/sjis.h"

namespace tavro::platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool istrailbyte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

}  // namespace

// The text between two bytes that are no character, through iconv. A lead
// byte that ends the piece is held for the next one.
void Cp932ToUtf8::convertrun(std::string_view rest, std::string& out) {
    while (!rest.empty()) {
        int err = 0;
        rest.remove_prefix(cd_.run(rest, out, err));
        if (err == 0) break;
        const auto lead = static_cast<unsigned char>(rest[0]);
        if (rest.size() == 1 && text::isleadbyte(lead)) {
            held_.assign(rest);  // the trail byte comes with the next piece
            break;
        }
        out.append(kReplacement);
        bool pair = text::isleadbyte(lead) && rest.size() > 1 && istrailbyte(static_cast<unsigned char>(rest[1]));
        rest.remove_prefix(pair ? 2 : 1);
    }
}

// The bytes that are no character are found here rather than left to the
// host's table, which every host fills in its own way.
std::string Cp932ToUtf8::convert(std::string_view bytes) {
    std::string in = held_;
    in.append(bytes);
    held_.clear();
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (text::isleadbyte(c)) {
            ++i;
        } else if (text::isnocharbyte(c)) {
            convertrun(std::string_view(in).substr(start, i - start), out);
            out.append(kReplacement);
            start = i + 1;
        }
    }
    if (start < in.size()) convertrun(std::string_view(in).substr(start), out);
    return out;
}

std::string Cp932ToUtf8::finish() {
    if (held_.empty()) return {};
    held_.clear();
    return std::string(kReplacement);
}

std::string cp932toutf8(std::string_view cp932) {
    Cp932ToUtf8 conv;
    if (!conv.ready()) return std::string(cp932);
    std::string out = conv.convert(cp932);
    return out + conv.finish();
}

struct Utf8Texts::Host {
    Cp932ToUtf8 conv;
};

Utf8Texts::Utf8Texts() : host_(std::make_unique<Host>()) {}
Utf8Texts::~Utf8Texts() = default;

std::string Utf8Texts::operator()(std::string_view cp932) {
    if (!host_->conv.ready()) return std::string(cp932);
    std::string out = host_->conv.convert(cp932);
    return out + host_->conv.finish();
}

bool consoleutf8(bool terminal, ConsoleCode forced, std::string_view codeset) {
    if (forced != ConsoleCode::host) return forced == ConsoleCode::utf8;
    const std::string shown = text::upperbytes(codeset);
    return terminal && (shown == "UTF-8" || shown == "UTF8");
}

std::string localecodeset() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = current ? current : "C";
    std::string codeset;
    if (std::setlocale(LC_CTYPE, "")) {
        if (const char* cs = ::nl_langinfo(CODESET)) codeset = cs;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return codeset;
}

}  // namespace tavro::platform
