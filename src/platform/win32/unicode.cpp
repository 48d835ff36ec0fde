/*
 * Converts text between code page 932 and UTF-8, with UTF-16 as the step between for what goes
 * through the code page. The lossy functions return a string whatever they are given, while the
 * whole ones return nothing as soon as a piece does not convert. The two classes keep no state and
 * hand each call to the free functions.
 */
#include "platform/unicode.h"

#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/windows.h"
#include "text/utf8.h"

namespace tavro::platform {

bool unicodeready() { return ::IsValidCodePage(932) != 0; }

std::string cp932toutf8(std::string_view cp932) { return win32::hostutf8(win32::towide(cp932)); }

// Windows converts without a descriptor to make: nothing is kept.
struct Utf8Texts::Host {};
Utf8Texts::Utf8Texts() = default;
Utf8Texts::~Utf8Texts() = default;
std::string Utf8Texts::operator()(std::string_view cp932) { return cp932toutf8(cp932); }

namespace {

std::wstring utf16(char32_t c) {
    if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
    // Above U+FFFF a character takes a surrogate pair: U+20BB7 less 0x10000 is 0x10BB7, whose
    // upper bits 0x42 give D842 and lower ten bits 0x3B7 give DFB7.
    return {static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)), static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

}  // namespace

// The UTF-8 is read here rather than by the system, so that each byte that
// is not UTF-8 is one "?" as on every host.
std::string utf8tocp932(std::string_view utf8) {
    std::string out;
    std::wstring run;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = text::utf8length(utf8.substr(i));
        if (n == 0) {
            // The run gathered so far goes out before the "?", or the mark would land ahead of
            // text that precedes the bad byte.
            out += win32::fromwidelossy(run);
            run.clear();
            out.push_back('?');
            ++i;
            continue;
        }
        run += utf16(text::decodeutf8(utf8.substr(i, n)));
        i += n;
    }
    return out + win32::fromwidelossy(run);
}

std::optional<std::string> utf8tocp932whole(std::string_view utf8, std::size_t* bad) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = text::utf8length(utf8, i);
        std::optional<std::string> code;
        if (n == 1) {
            code = std::string(1, utf8[i]);
        } else if (n > 1) {
            code = win32::fromwide(utf16(text::decodeutf8(utf8.substr(i, n))));
        }
        // Malformed UTF-8 (n is 0) and a character the code page lacks both end here; `bad` gets
        // the byte offset where that piece starts, not a character count, and is left untouched on
        // success.
        if (!code) {
            if (bad) *bad = i;
            return std::nullopt;
        }
        out += *code;
        i += n;
    }
    return out;
}

// Nor for the other way.
struct Cp932Texts::Host {};
Cp932Texts::Cp932Texts() = default;
Cp932Texts::~Cp932Texts() = default;
std::optional<std::string> Cp932Texts::whole(std::string_view utf8, std::size_t* bad) {
    return utf8tocp932whole(utf8, bad);
}

std::optional<std::string> cp932toutf8whole(std::string_view cp932) {
    std::optional<std::wstring> wide = win32::towideexact(cp932);
    if (!wide) return std::nullopt;
    return win32::hostutf8(*wide);
}

}  // namespace tavro::platform
