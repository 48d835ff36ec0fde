// The lines of a mail file as the extraction reads them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavro {

class MailText;

// A cursor over the text of a mail file (already read as DOS text). A line
// is taken in pieces of at most 255 bytes, through its line feed; a longer
// line is several lines. Each piece is a C string: a zero byte ends what the
// scan sees of it, so a piece that begins with one is empty. A piece is a
// view of the text, which outlives the cursor.
class MailLines {
public:
    explicit MailLines(std::string_view text) : text_(text) {}
    // The lines of a mail's text block by block, each waited for while the
    // text is still being read.
    explicit MailLines(const MailText& text) : source_(&text) {}

    static constexpr std::size_t kPiece = 255;

    // The next piece, or nothing at the end of the file.
    std::optional<std::string_view> next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    const MailText* source_ = nullptr;
    std::size_t block_ = 0;  // the next block of the source
};

}  // namespace tavro
