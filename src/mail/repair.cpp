#include "mail/repair.h"

#include <algorithm>

#include "text/sjis.h"

namespace tavro {

namespace {

constexpr std::size_t kWorkText = 511;  // a 512-byte buffer with its zero byte

std::size_t quotes(std::string_view s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '"')); }

}  // namespace

std::string repair_line(std::string_view line, MailLines& mail, uint16_t& counter) {
    // Joining: the line feed inside an open quoted text was put there by
    // the transport. A mail that ends while a text is still open leaves
    // the text as far as it came.
    std::string joined;
    std::string_view w = line;
    if (quotes(line) % 2 != 0) {
        joined = line;
        while (quotes(joined) % 2 != 0) {
            std::optional<std::string_view> more = mail.next();
            if (!more) break;
            if (joined.size() + more->size() > kWorkText + 1) return {};
            if (!joined.empty()) joined.pop_back();
            joined += *more;
        }
        w = joined;
    }

    // Breaking: where a closed text or a number runs straight into the
    // opening quote of the next text, a line end was lost. q counts the
    // quotes up to and including the byte under examination.
    auto glued = [&](std::size_t i) {
        char c = w[i];
        return i + 1 < w.size() && w[i + 1] == '"' && (c == '"' || text::isasciidigit(c));
    };
    // Nearly every line has no such place and comes back as it is: only
    // the byte before each quote need be looked at, and q is then the
    // number of quotes before that quote.
    std::size_t q = 0;
    bool any = false;
    for (std::size_t p = w.find('"'); p != std::string_view::npos && !any; p = w.find('"', p + 1), ++q) {
        any = p > 0 && q % 2 == 0 && glued(p - 1);
    }
    if (!any) return std::string(w);

    std::string out;
    out.reserve(w.size() + 8);
    q = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        char c = w[i];
        out.push_back(c);
        if (c == '"') ++q;
        if (q % 2 == 0 && glued(i)) {
            counter = static_cast<uint16_t>(counter + 1);
            if (w.size() + (out.size() - i) > kWorkText) return {};
            out.push_back('\n');
        }
    }
    return out;
}

}  // namespace tavro
