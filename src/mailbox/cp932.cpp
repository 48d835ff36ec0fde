#include "mailbox/cp932.h"

#include <algorithm>
#include <array>

#include "mailbox/gmime.h"
#include "mailbox/jis.h"
#include "platform/iconvtext.h"
#include "platform/unicode.h"
#include "text/eucms.h"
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

bool isutf8(std::string_view bytes) {
    return g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
}

// ISO-2022-JP under the names Windows mailers give it, and the extended
// forms whose added sets the reader knows.
bool isjis(const std::string& charset) {
    static constexpr std::array<std::string_view, 8> names{"ISO-2022-JP",   "CSISO2022JP",   "ISO-2022-JP-MS",
                                                           "CP50220",       "CP50221",       "CP50222",
                                                           "ISO-2022-JP-1", "ISO-2022-JP-2"};
    return std::find(names.begin(), names.end(), charset) != names.end();
}

}  // namespace

// How a text is read: as CP932 already, as ISO-2022-JP, or through iconv
// from `name`.
struct Source {
    enum Kind { asis, jis, utf8, euc, iconv } kind = asis;
    std::string name;
    std::string readas;  // see Converted
};

namespace {

// A text whose label tells nothing: ISO-2022-JP by its escape sequences,
// UTF-8 when it is valid UTF-8 with bytes above 0x7F, else CP932 as it is.
Source unlabelled(std::string_view bytes) {
    if (hasiso2022jp(bytes)) return {Source::jis, {}, {}};
    if (has8bit(bytes) && isutf8(bytes)) return {Source::utf8, "UTF-8", {}};
    return {};
}

Source sourceof(std::string_view bytes, std::string_view declared) {
    const std::string charset = text::upperbytes(declared);
    if (charset.empty() || charset == "US-ASCII" || charset == "ASCII") return unlabelled(bytes);
    if (isshiftjis(charset)) {
        // A label that lies: text that is no Shift-JIS but UTF-8.
        if (!text::iscp932(bytes) && isutf8(bytes)) return {Source::utf8, "UTF-8", "UTF-8"};
        return {};
    }
    if (isjis(charset)) return {Source::jis, {}, {}};
    // EUC-JP with the vendor characters of Windows, and UTF-8: by the
    // program's own tables, the same on every host.
    if (charset == "EUC-JP" || charset == "X-EUC-JP" || charset == "EUCJP" || charset == "EUC-JP-MS") {
        return {Source::euc, "EUC-JP-MS", {}};
    }
    if (charset == "UTF-8" || charset == "UTF8") return {Source::utf8, "UTF-8", {}};
    gmimeready();
    return {Source::iconv, g_mime_charset_iconv_name(std::string(declared).c_str()), {}};
}

}  // namespace

class Iconv {
public:
    explicit Iconv(const std::string& from) : cd_("CP932", from.c_str()) {}
    bool ok() const { return cd_.ready(); }

    // Converts all of `in` from its initial state; each line that does not
    // convert is replaced by an empty line. Stops at nothing: the count
    // tells what was left out.
    Converted convert(std::string_view in) {
        cd_.reset();
        Converted out;
        std::string& text = out.text;
        std::size_t pos = 0;
        while (pos < in.size()) {
            int err = 0;
            pos += cd_.run(in.substr(pos), text, err);
            if (err == 0) break;
            // EILSEQ or EINVAL: the line in which it happened is left out.
            std::size_t lf = text.rfind('\n');
            text.resize(lf == std::string::npos ? 0 : lf + 1);
            std::size_t next = in.find('\n', pos);
            pos = next == std::string_view::npos ? in.size() : next + 1;
            text.push_back('\n');
            ++out.leftout;
            cd_.reset();
        }
        return out;
    }

private:
    platform::Iconv cd_;
};

namespace {

// `in` converted a line at a time by `line` (the line's text, without its
// end, to CP932 or nothing); each line that does not convert becomes an
// empty line (ended, even the last) and is counted, as the converter of
// the other character sets leaves such lines.
template <class Line>
Converted bylines(std::string_view in, Line line) {
    Converted out;
    for (std::size_t pos = 0; pos < in.size();) {
        const std::size_t lf = in.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? in.size() : lf;
        if (std::optional<std::string> text = line(in.substr(pos, end - pos))) {
            out.text += *text;
            if (lf != std::string_view::npos) out.text += '\n';
        } else {
            ++out.leftout;
            out.text += '\n';  // an empty line, the last one too
        }
        pos = lf == std::string_view::npos ? in.size() : lf + 1;
    }
    return out;
}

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

Converted Cp932::convert(std::string_view bytes, const Source& source) {
    if (source.kind == Source::jis) {
        if (std::optional<Converted> jis = jistocp932(bytes)) return *jis;
        // Escapes of the sets ISO-2022-JP-2 adds: its converter's.
        if (Iconv* cd = from("ISO-2022-JP-2")) return cd->convert(bytes);
    } else if (source.kind == Source::utf8) {
        // The byte order mark that Windows puts before UTF-8 is no
        // character of the text.
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return bylines(bytes, [this](std::string_view line) { return fromutf8_.whole(line); });
    } else if (source.kind == Source::euc) {
        return bylines(bytes, [](std::string_view line) { return text::eucmstocp932(line); });
    } else if (source.kind == Source::iconv) {
        if (Iconv* cd = from(source.name)) return cd->convert(bytes);
    } else {
        Converted asis;
        asis.text = bytes;
        return asis;
    }
    Converted out;
    out.readable = false;
    return out;
}

Converted Cp932::text(std::string_view bytes, std::string_view charset) {
    Source source = sourceof(bytes, charset);
    Converted out = convert(bytes, source);
    if (!out.readable) {
        // A label iconv does not know (unknown-8bit among them) on a text
        // that is readable without it: read as a text without a label is.
        Source guess = unlabelled(bytes);
        if (guess.kind == Source::asis && !text::iscp932(bytes)) return out;
        const std::string upper = text::upperbytes(charset);
        guess.readas = upper == "UNKNOWN-8BIT" || upper == "X-UNKNOWN" ? "" : "unlabelled";
        out = convert(bytes, guess);
        source = guess;
    }
    out.readas = source.readas;
    if (source.kind == Source::utf8) out.utf8 = true;
    dostext(out.text);
    return out;
}

std::optional<std::string> Cp932::header(std::string_view utf8) {
    if (hasiso2022jp(utf8)) {
        if (std::optional<Converted> jis = jistocp932(utf8); jis && jis->leftout == 0 && !has8bit(utf8)) return jis->text;
    }
    // UTF-8 by the one rule the bodies' text follows too.
    if (!hasiso2022jp(utf8)) return fromutf8_.whole(utf8);
    Iconv* cd = from("ISO-2022-JP-2");
    if (!cd) return std::nullopt;
    Converted out = cd->convert(utf8);
    if (out.leftout != 0) return std::nullopt;
    return out.text;
}

}  // namespace tavro::mailbox
