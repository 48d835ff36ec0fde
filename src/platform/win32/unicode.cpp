#include "platform/unicode.h"

#include "platform/win32/codepage.h"
#include "text/utf8.h"

namespace tavro::platform {

std::string cp932toutf8(std::string_view cp932) { return win32::hostutf8(win32::towide(cp932)); }

// The UTF-8 is read here rather than by the system, so that each byte that
// is not UTF-8 is one "?" as on every host.
std::string utf8tocp932(std::string_view utf8) {
    std::string out;
    std::wstring run;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = text::utf8length(utf8.substr(i));
        if (n == 0) {
            out += win32::fromwidelossy(run);
            run.clear();
            out.push_back('?');
            ++i;
            continue;
        }
        const char32_t c = text::decodeutf8(utf8.substr(i, n));
        if (c >= 0x10000) {
            run.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            run.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            run.push_back(static_cast<wchar_t>(c));
        }
        i += n;
    }
    return out + win32::fromwidelossy(run);
}

}  // namespace tavro::platform
