#include "platform/iconvtext.h"

#include <iconv.h>

#include <cerrno>

namespace tavro::platform {

namespace {

iconv_t handle(void* cd) { return static_cast<iconv_t>(cd); }

}  // namespace

Iconv::Iconv(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
    ready_ = handle(cd_) != reinterpret_cast<iconv_t>(-1);
}

Iconv::~Iconv() {
    if (ready_) ::iconv_close(handle(cd_));
}

std::size_t Iconv::run(std::string_view in, std::string& out, int& err) {
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buf[1024];
    err = 0;
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        std::size_t r = ::iconv(handle(cd_), &src, &left, &dst, &room);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            err = errno;
            break;
        }
    }
    return in.size() - left;
}

void Iconv::reset() { ::iconv(handle(cd_), nullptr, nullptr, nullptr, nullptr); }

std::optional<std::string> convertwhole(const char* to, const char* from, std::string_view in, std::size_t* bad) {
    Iconv cd(to, from);
    if (!cd.ready()) {
        if (bad) *bad = 0;
        return std::nullopt;
    }
    std::string out;
    int err = 0;
    std::size_t used = cd.run(in, out, err);
    if (err != 0) {
        if (bad) *bad = used;
        return std::nullopt;
    }
    return out;
}

}  // namespace tavro::platform
