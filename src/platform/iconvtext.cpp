#include "platform/iconvtext.h"

#include <cerrno>

namespace tavro::platform {

std::size_t runiconv(iconv_t cd, std::string_view in, std::string& out, int& err) {
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buf[1024];
    err = 0;
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        std::size_t r = ::iconv(cd, &src, &left, &dst, &room);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            err = errno;
            break;
        }
    }
    return in.size() - left;
}

std::optional<std::string> convertwhole(const char* to, const char* from, std::string_view in, std::size_t* bad) {
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (bad) *bad = 0;
        return std::nullopt;
    }
    std::string out;
    int err = 0;
    std::size_t used = runiconv(cd, in, out, err);
    ::iconv_close(cd);
    if (err != 0) {
        if (bad) *bad = used;
        return std::nullopt;
    }
    return out;
}

}  // namespace tavro::platform
