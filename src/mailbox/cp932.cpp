#include "mailbox/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>

#include "mailbox/gmime.h"
#include "platform/iconvtext.h"
#include "text/sjis.h"

namespace tavro::mailbox {

namespace {

// The names Shift-JIS goes by in mail; every one is read as CP932.
bool isshiftjis(const std::string& charset) {
    static constexpr std::array<std::string_view, 11> names{
        "SHIFT_JIS",   "SHIFT-JIS", "SJIS",  "X-SJIS",     "MS_KANJI", "CSSHIFTJIS",
        "WINDOWS-31J", "CP932",     "MS932", "X-MS-CP932", "IBM-943"};
    return std::find(names.begin(), names.end(), charset) != names.end();
}

bool hasiso2022jp(std::string_view bytes) {
    for (std::string_view esc : {"\x1B$B", "\x1B$@", "\x1B(J", "\x1B(I"})
        if (bytes.find(esc) != std::string_view::npos) return true;
    return false;
}

bool has8bit(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

// The iconv name to read a MIME character set with; empty for CP932 itself.
std::string sourcecharset(std::string_view bytes, std::string_view declared) {
    const std::string charset = text::upperbytes(declared);
    if (charset.empty() || charset == "US-ASCII" || charset == "ASCII") {
        if (hasiso2022jp(bytes)) return "ISO-2022-JP-2";
        if (has8bit(bytes) && g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr))
            return "UTF-8";
        return {};
    }
    if (isshiftjis(charset)) return {};
    // The superset readers: ISO-2022-JP-2 also takes the half-width kana
    // that mailers put into ISO-2022-JP, EUC-JP-MS the vendor characters.
    if (charset == "ISO-2022-JP" || charset == "CSISO2022JP") return "ISO-2022-JP-2";
    if (charset == "EUC-JP" || charset == "X-EUC-JP" || charset == "EUCJP") return "EUC-JP-MS";
    gmimeready();
    return g_mime_charset_iconv_name(std::string(declared).c_str());
}

}  // namespace

class Iconv {
public:
    explicit Iconv(const std::string& from) : cd_(::iconv_open("CP932", from.c_str())) {}
    ~Iconv() {
        if (ok()) ::iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in` from its initial state; each line that does not
    // convert is replaced by an empty line. Stops at nothing: the count
    // tells what was left out.
    Converted convert(std::string_view in) {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        Converted out;
        std::string& text = out.text;
        std::size_t pos = 0;
        while (pos < in.size()) {
            int err = 0;
            pos += platform::runiconv(cd_, in.substr(pos), text, err);
            if (err == 0) break;
            // EILSEQ or EINVAL: the line in which it happened is left out.
            std::size_t lf = text.rfind('\n');
            text.resize(lf == std::string::npos ? 0 : lf + 1);
            std::size_t next = in.find('\n', pos);
            pos = next == std::string_view::npos ? in.size() : next + 1;
            text.push_back('\n');
            ++out.leftout;
            ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

namespace {

void dostext(std::string& text) {
    text.resize(std::min(text.find('\x1A'), text.size()));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
}

}  // namespace

Cp932::Cp932() = default;
Cp932::~Cp932() = default;

Iconv* Cp932::from(const std::string& charset) {
    std::unique_ptr<Iconv>& cd = open_[charset];
    if (!cd) cd = std::make_unique<Iconv>(charset);
    return cd->ok() ? cd.get() : nullptr;
}

Converted Cp932::text(std::string_view bytes, std::string_view charset) {
    const std::string source = sourcecharset(bytes, charset);
    Converted out;
    if (source.empty()) {
        out.text = std::string(bytes);
    } else if (Iconv* cd = from(source)) {
        out = cd->convert(bytes);
    } else {
        out.readable = false;
        return out;
    }
    dostext(out.text);
    return out;
}

std::optional<std::string> Cp932::header(std::string_view utf8) {
    Iconv* cd = from(hasiso2022jp(utf8) ? "ISO-2022-JP-2" : "UTF-8");
    if (!cd) return std::nullopt;
    Converted out = cd->convert(utf8);
    if (out.leftout != 0) return std::nullopt;
    return out.text;
}

}  // namespace tavro::mailbox
