#include "mail/repair.h"

#include <algorithm>

#include "text/sjis.h"

namespace tavro {

namespace {

constexpr std::size_t kWorkText = 511;  // a 512-byte buffer with its zero byte

std::size_t quotes(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '"')); }

}  // namespace

std::string repair_line(const std::string& line, MailLines& mail, uint16_t& counter) {
    std::string work = line;

    // Joining: the line feed inside an open quoted text was put there by
    // the transport. A mail that ends while a text is still open leaves
    // the text as far as it came.
    while (quotes(work) % 2 != 0) {
        std::optional<std::string> more = mail.next();
        if (!more) break;
        if (work.size() + more->size() > kWorkText + 1) return {};
        if (!work.empty()) work.pop_back();
        work += *more;
    }

    // Breaking: where a closed text or a number runs straight into the
    // opening quote of the next text, a line end was lost. q counts the
    // quotes up to and including the byte under examination.
    std::string out;
    out.reserve(work.size() + 8);
    std::size_t q = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        char c = work[i];
        out.push_back(c);
        if (c == '"') ++q;
        bool glued = i + 1 < work.size() && work[i + 1] == '"' && (c == '"' || text::isasciidigit(c));
        if (q % 2 == 0 && glued) {
            counter = static_cast<uint16_t>(counter + 1);
            if (work.size() + (out.size() - i) > kWorkText) return {};
            out.push_back('\n');
        }
    }
    return out;
}

}  // namespace tavro
