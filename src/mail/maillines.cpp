/*
 * Cuts the text into views without copying, moving the cursor past each piece.
 */
#include "mail/maillines.h"

#include <algorithm>

namespace tavro {

std::optional<std::string_view> MailLines::next() {
    if (pos_ >= text_.size()) return std::nullopt;
    std::string_view rest = text_.substr(pos_, kPiece);
    std::size_t lf = rest.find('\n');
    std::size_t len = lf == std::string_view::npos ? rest.size() : lf + 1;
    // Counts bytes behind a zero byte too, so the next piece starts after them.
    pos_ += len;
    std::string_view piece = rest.substr(0, len);
    return piece.substr(0, std::min(piece.find('\0'), piece.size()));
}

}  // namespace tavro
