// A DOS text file read line by line in pieces, for files too large to hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/filefailure.h"

namespace tavro::platform {

// Reads the file as TextReader does (CR bytes dropped, a 0x1A byte ends the
// text), one line at a time, holding only a piece of the file and the line.
// Every LF ends a line; bytes after the last LF make one more line. The file
// stays open until the reader goes away, so it can be read again from the
// start.
class TextLines {
public:
    // Only a regular file opens (see readopen.h); the failure says why
    // when it does not.
    static Expected<TextLines> open(const std::string& dospath);
    TextLines(TextLines&& other) noexcept;
    TextLines& operator=(TextLines&&) = delete;
    TextLines(const TextLines&) = delete;
    ~TextLines();

    // The next line without its LF, valid until the next call; nothing at
    // the end of the text or when the file cannot be read (then failed()).
    std::optional<std::string_view> next();
    // Passes over the line next() would read, without keeping it: false
    // where next() would give nothing.
    bool skip();
    bool failed() const { return failed_; }
    // The errno value of the read that failed.
    int error() const { return error_; }
    // Back to the first line; false when the file cannot be read again.
    bool rewind();

private:
    explicit TextLines(int fd);
    bool fill();
    // next() and skip(): the line is kept in line_ only with `keep`.
    bool advance(bool keep);
    // Back to the state of a file just opened, once it is at its start.
    void restart();

    int fd_;
    std::string piece_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string line_;
    bool ended_ = false;  // end of file or 0x1A seen
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace tavro::platform
