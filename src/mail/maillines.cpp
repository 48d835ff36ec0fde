#include "mail/maillines.h"

#include <algorithm>

#include "mail/mailtext.h"

namespace tavro {

std::optional<std::string_view> MailLines::next() {
    // A block ends with its line feed: no line goes on into the next.
    while (pos_ >= text_.size()) {
        const std::string* block = source_ ? source_->block(block_) : nullptr;
        if (!block) return std::nullopt;
        ++block_;
        text_ = *block;
        pos_ = 0;
    }
    std::string_view rest = text_.substr(pos_, kPiece);
    std::size_t lf = rest.find('\n');
    std::size_t len = lf == std::string_view::npos ? rest.size() : lf + 1;
    pos_ += len;
    std::string_view piece = rest.substr(0, len);
    return piece.substr(0, std::min(piece.find('\0'), piece.size()));
}

}  // namespace tavro
