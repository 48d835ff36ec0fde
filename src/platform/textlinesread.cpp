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
    if (failed_) return std::nullopt;
    line_.clear();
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
        std::size_t old = line_.size();
        line_.append(start, take);
        line_.erase(std::remove(line_.begin() + static_cast<std::ptrdiff_t>(old), line_.end(), '\r'),
                    line_.end());
        pos_ += take;
        if (lf) {
            ++pos_;
            return std::string_view(line_);
        }
    }
    if (failed_) return std::nullopt;
    // Bytes after the last LF are a line; CR bytes alone there are nothing.
    if (!line_.empty()) return std::string_view(line_);
    return std::nullopt;
}

}  // namespace tavro::platform
