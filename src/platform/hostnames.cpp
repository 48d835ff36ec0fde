#include "platform/hostnames.h"

#include "platform/unicode.h"
#include "text/utf8.h"

namespace tavro::platform {

// ASCII names, nearly all of them, need no conversion at all.
std::string HostNames::host(std::string_view dosname) const {
    if (!utf8_ || text::isallascii(dosname)) return std::string(dosname);
    return cp932toutf8whole(dosname).value_or(std::string(dosname));
}

std::optional<std::string> HostNames::dos(std::string_view hostname) const {
    if (!utf8_ || text::isallascii(hostname)) return std::string(hostname);
    // Bytes that are not UTF-8 are turned away here, so the conversion is given well-formed text
    // only.
    if (!text::isutf8(hostname)) return std::nullopt;
    return utf8tocp932whole(hostname);
}

std::string HostNames::dos_or_bytes(std::string_view hostname) const {
    if (!utf8_ || text::isallascii(hostname)) return std::string(hostname);
    return dos(hostname).value_or(std::string(hostname));
}

}  // namespace tavro::platform
