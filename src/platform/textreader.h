// A DOS text file as the program reads it: held whole, its CR bytes
// dropped, ended at a 0x1A byte.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/hostnames.h"
#include "platform/stamp.h"

namespace tavro::platform {

// A file opened as DOS text: its CR bytes are dropped and a 0x1A byte ends
// the text. The whole file is read when it is opened, and the handle is
// closed at once, so a reader never holds the file. A file larger than
// `limit` bytes is not read at all (kTooLarge).
class TextReader {
public:
    static Expected<TextReader> open(const std::string& dospath, const HostNames& names,
                                     std::size_t limit = kNoLimit);
    // The same for a path on the host as it is (a name the directory search
    // found: nothing is mapped or looked up); with `stamp`, also the file's
    // DOS stamp, read from the open file (nothing when it cannot be).
    static Expected<TextReader> openhost(const std::string& hostpath, std::size_t limit,
                                         std::optional<DosStamp>* stamp);
    explicit TextReader(std::string text) : text_(std::move(text)) {}
    // What a file written with `text` in text mode gives when it is opened:
    // its CR bytes dropped, ended at a 0x1A byte.
    static TextReader fromdos(std::string text);

    // The whole text, handed over without a copy; the reader is then empty.
    std::string take() && {
        pos_ = 0;
        return std::move(text_);
    }

    // The next byte (0-255), or -1 at the end of the text.
    int getc() { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : -1; }
    // The bytes not read yet, for scanners that look at several at once;
    // skip(n) then reads n of them.
    std::string_view rest() const { return std::string_view(text_).substr(pos_); }
    void skip(std::size_t n) { pos_ = std::min(pos_ + n, text_.size()); }
    // Like fgets with a buffer of `size` bytes: at most size-1 bytes, through
    // the line feed if one comes first (the line feed is kept). No line at
    // the end of the text.
    std::optional<std::string> gets(std::size_t size);
    bool eof() const { return pos_ >= text_.size(); }
    // The file began with a UTF-16 byte-order mark: its text was made UTF-8
    // (with the UTF-8 mark) before its lines were looked at, as its CR and
    // 0x1A bytes are no line ends or end there.
    bool utf16() const { return utf16_; }
    void setutf16() { utf16_ = true; }

private:
    std::string text_;
    std::size_t pos_ = 0;
    bool utf16_ = false;
};

}  // namespace tavro::platform
