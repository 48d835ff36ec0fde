#include "platform/win32/detail/codepage.h"

#include "platform/win32/detail/windows.h"
#include "text/cp932table.h"
#include "text/sjis.h"

namespace tavro::platform::win32 {

namespace {

constexpr UINT kShiftJis = 932;
constexpr wchar_t kReplacement = 0xFFFD;

bool istrailbyte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Whole characters through the code page; false when one of them names no
// character.
bool bytestowide(std::string_view run, std::wstring& out) {
    if (run.empty()) return true;
    const int len = static_cast<int>(run.size());
    const int n = ::MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, run.data(), len, nullptr, 0);
    if (n <= 0) return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    ::MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, run.data(), len, out.data() + at, n);
    return true;
}

// A run of single bytes and lead-trail pairs: one call for the run, and
// only when a pair names no character one call for each character.
void runtowide(std::string_view run, std::wstring& out) {
    if (bytestowide(run, out)) return;
    for (std::size_t i = 0; i < run.size();) {
        const std::size_t n = text::isleadbyte(static_cast<unsigned char>(run[i])) ? 2 : 1;
        if (!bytestowide(run.substr(i, n), out)) out.push_back(kReplacement);
        i += n;
    }
}

// UTF-16 without any character the shared table settles, through the code
// page without best fit. Nothing, or "?" for each character, when one has
// no code.
bool widetobytes(std::wstring_view run, std::string& out, bool lossy) {
    if (run.empty()) return true;
    const int len = static_cast<int>(run.size());
    BOOL used = FALSE;
    const int n = ::WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, run.data(), len, nullptr, 0, nullptr, &used);
    if (n <= 0 || (used && !lossy)) return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    ::WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, run.data(), len, out.data() + at, n, nullptr, nullptr);
    return true;
}

bool ishigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool islow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::optional<std::string> convertwide(std::wstring_view wide, bool lossy) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < wide.size();) {
        const wchar_t c = wide[i];
        const bool pair = ishigh(c) && i + 1 < wide.size() && islow(wide[i + 1]);
        const bool surrogate = ishigh(c) || islow(c);
        // CP932 has nothing beyond the basic plane, and a lone surrogate is
        // no character at all.
        std::optional<std::string> code = surrogate ? std::string() : text::cp932override(c);
        if (!code) {
            ++i;
            continue;
        }
        if (!widetobytes(wide.substr(start, i - start), out, lossy)) return std::nullopt;
        if (code->empty() && !lossy) return std::nullopt;
        out += code->empty() ? std::string("?") : *code;
        i += pair ? 2 : 1;
        start = i;
    }
    if (!widetobytes(wide.substr(start), out, lossy)) return std::nullopt;
    return out;
}

}  // namespace

std::wstring towide(std::string_view bytes, std::string* held) {
    std::string in;
    if (held) {
        in = *held;
        held->clear();
    }
    in.append(bytes);
    std::wstring out;
    std::size_t start = 0;
    // The text is cut into runs where something is no character; those
    // places are found here, the same on every host, and the runs go to the
    // code page.
    for (std::size_t i = 0; i < in.size();) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (text::isleadbyte(c)) {
            if (i + 1 < in.size() && istrailbyte(static_cast<unsigned char>(in[i + 1]))) {
                i += 2;
                continue;
            }
            runtowide(std::string_view(in).substr(start, i - start), out);
            if (i + 1 == in.size() && held) {
                held->assign(1, in[i]);  // the trail byte comes with the next piece
            } else {
                out.push_back(kReplacement);  // only the lead byte goes
            }
            start = ++i;
        } else if (text::isnocharbyte(c)) {
            runtowide(std::string_view(in).substr(start, i - start), out);
            out.push_back(kReplacement);
            start = ++i;
        } else {
            ++i;
        }
    }
    runtowide(std::string_view(in).substr(start), out);
    return out;
}

std::string hostutf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int len = static_cast<int>(wide.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), len, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), len, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring fromhostutf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int len = static_cast<int>(utf8.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), len, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), len, out.data(), n);
    return out;
}

std::optional<std::wstring> towideexact(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (text::isleadbyte(c)) {
            if (i + 1 == bytes.size() || !istrailbyte(static_cast<unsigned char>(bytes[i + 1]))) return std::nullopt;
            ++i;
        } else if (text::isnocharbyte(c)) {
            return std::nullopt;
        }
    }
    std::wstring out;
    if (!bytestowide(bytes, out)) return std::nullopt;
    return out;
}

std::optional<std::string> fromwide(std::wstring_view wide) { return convertwide(wide, false); }

std::string fromwidelossy(std::wstring_view wide) { return *convertwide(wide, true); }

}  // namespace tavro::platform::win32
