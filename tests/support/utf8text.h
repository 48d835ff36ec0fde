// UTF-8 bytes in tests, whose narrow literals are Shift-JIS: u8"ランサー" as
// the bytes a UTF-8 system has for it, and Shift-JIS texts turned into them.
#pragma once

#ifdef _WIN32
#include "platform/win32/detail/windows.h"
#else
#include <iconv.h>
#endif

#include <string>
#include <string_view>

namespace tavro::test {

inline std::string utf8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

// The reference conversion of Shift-JIS bytes to UTF-8, all at once: the
// system's own, iconv or code page 932.
#ifdef _WIN32
inline std::string cp932toutf8(const std::string& in) {
    const int len = static_cast<int>(in.size());
    std::wstring wide(in.size(), L'\0');
    const int n = in.empty() ? 0 : ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, in.data(), len, wide.data(), len);
    if (!in.empty() && n <= 0) return "<not CP932>";
    std::string out(static_cast<std::size_t>(n) * 3, '\0');
    const int m = n == 0 ? 0 : ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<std::size_t>(m));
    return out;
}
#else
inline std::string cp932toutf8(const std::string& in) {
    iconv_t cd = ::iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
    std::string out(in.size() * 3 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    char* dst = out.data();
    std::size_t left = in.size(), room = out.size();
    if (::iconv(cd, &src, &left, &dst, &room) == static_cast<std::size_t>(-1)) {
        out = "<not CP932>";
    } else {
        out.resize(out.size() - room);
    }
    ::iconv_close(cd);
    return out;
}
#endif

}  // namespace tavro::test
