// UTF-8 bytes in tests, whose narrow literals are Shift-JIS: u8"ランサー" as
// the bytes a UTF-8 system has for it, and Shift-JIS texts turned into them.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace tavro::test {

inline std::string utf8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

// The reference conversion of Shift-JIS bytes to UTF-8, all at once.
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

}  // namespace tavro::test
