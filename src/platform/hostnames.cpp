#include "platform/hostnames.h"

#include "platform/iconvtext.h"
#include "text/utf8.h"

namespace tavro::platform {

// ASCII names, nearly all of them, need no conversion at all.
std::string HostNames::host(std::string_view dosname) const {
    if (!utf8_ || text::isascii(dosname)) return std::string(dosname);
    return convertwhole("UTF-8", "CP932", dosname).value_or(std::string(dosname));
}

std::optional<std::string> HostNames::dos(std::string_view hostname) const {
    if (!utf8_ || text::isascii(hostname)) return std::string(hostname);
    if (!text::isutf8(hostname)) return std::nullopt;
    return convertwhole("CP932", "UTF-8", hostname);
}

std::string HostNames::dosorbytes(std::string_view hostname) const {
    if (!utf8_ || text::isascii(hostname)) return std::string(hostname);
    return dos(hostname).value_or(std::string(hostname));
}

}  // namespace tavro::platform
