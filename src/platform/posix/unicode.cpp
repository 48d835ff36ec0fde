// Whole texts between UTF-8 and CP932 through iconv, the characters on which
// the hosts' tables disagree settled first.
#include "platform/unicode.h"

#include "platform/iconvtext.h"
#include "platform/termcode.h"
#include "text/cp932table.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::platform {

bool unicodeready() { return Cp932ToUtf8().ready(); }

// All or nothing: on failure no partial text comes back, and bad gets a byte offset into utf8.
std::optional<std::string> utf8tocp932whole(std::string_view utf8, std::size_t* bad) {
    std::string out;
    std::size_t start = 0;
    // The text between two settled characters, through iconv.
    auto run = [&](std::size_t end) {
        std::size_t stop = 0;
        std::optional<std::string> part = convertwhole("CP932", "UTF-8", utf8.substr(start, end - start), &stop);
        if (!part) {
            // stop counts from the run's beginning: a run from byte 10 that fails 3 bytes in
            // reports 13.
            if (bad) *bad = start + stop;
            return false;
        }
        out += *part;
        return true;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = text::utf8length(utf8, i);
        if (n > 1) {
            if (std::optional<std::string> code = text::cp932override(text::decodeutf8(utf8.substr(i, n)))) {
                // The run before the character goes out first, which keeps the output in order and
                // reports an earlier fault first.
                if (!run(i)) return std::nullopt;
                // An empty code means the character has none in CP932, so the text is refused.
                if (code->empty()) {
                    if (bad) *bad = i;
                    return std::nullopt;
                }
                out += *code;
                i += n;
                start = i;
                continue;
            }
        }
        // A length of 0 still moves on one byte; that byte stays in the run for iconv to judge.
        i += n ? n : 1;
    }
    if (!run(utf8.size())) return std::nullopt;
    return out;
}

std::optional<std::string> cp932toutf8whole(std::string_view cp932) {
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto c = static_cast<unsigned char>(cp932[i]);
        if (text::isleadbyte(c)) {
            // The trail byte is skipped so that it is not tested as a character of its own.
            ++i;
        } else if (text::isnocharbyte(c)) {
            return std::nullopt;
        }
    }
    return convertwhole("UTF-8", "CP932", cp932);
}

}  // namespace tavro::platform
