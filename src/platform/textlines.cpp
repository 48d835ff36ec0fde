// Splitting a DOS text file into lines, the same on every host; the file is
// read in pieces by TextLines::fill().
#include <algorithm>
#include <cstring>

#include "platform/textlines.h"

namespace tavro::platform {

namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

TextLines::TextLines(int fd) : fd_(fd), piece_(kPiece, '\0') {}

void TextLines::restart() {
    pos_ = end_ = 0;
    ended_ = false;
    failed_ = false;
}

TextLines::TextLines(TextLines&& other) noexcept
    : fd_(other.fd_),
      piece_(std::move(other.piece_)),
      pos_(other.pos_),
      end_(other.end_),
      line_(std::move(other.line_)),
      ended_(other.ended_),
      failed_(other.failed_),
      error_(other.error_) {
    other.fd_ = -1;
}

std::optional<std::string_view> TextLines::next() {
    if (!advance(true)) return std::nullopt;
    return std::string_view(line_);
}

bool TextLines::skip() { return advance(false); }

bool TextLines::advance(bool keep) {
    if (failed_) return false;
    line_.clear();
    bool anybyte = false;  // a byte other than CR, when the line is not kept
    while (!ended_) {
        if (pos_ == end_ && !fill()) {
            ended_ = true;
            break;
        }
        const char* start = piece_.data() + pos_;
        std::size_t avail = end_ - pos_;
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
        std::size_t take = lf ? static_cast<std::size_t>(lf - start) : avail;
        if (const char* eot = static_cast<const char*>(std::memchr(start, '\x1A', take))) {
            take = static_cast<std::size_t>(eot - start);
            ended_ = true;
            lf = nullptr;
        }
        if (keep) {
            std::size_t old = line_.size();
            line_.append(start, take);
            line_.erase(std::remove(line_.begin() + static_cast<std::ptrdiff_t>(old), line_.end(), '\r'),
                        line_.end());
        } else if (!anybyte) {
            anybyte = std::find_if(start, start + take, [](char c) { return c != '\r'; }) != start + take;
        }
        pos_ += take;
        if (lf) {
            ++pos_;
            return true;
        }
    }
    if (failed_) return false;
    // Bytes after the last LF are a line; CR bytes alone there are nothing.
    return keep ? !line_.empty() : anybyte;
}

}  // namespace tavro::platform
