// DOS file services on the host. Every path here is a DOS path as the program
// builds it ("DATA\ARMER.CAT"); hostpath() maps it onto the host file system.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foldercache.h"
#include "platform/stamp.h"

namespace tavro::platform {

// A file opened as DOS text: its CR bytes are dropped and a 0x1A byte ends
// the text. The whole file is read when it is opened, and the handle is
// closed at once, so a reader never holds the file.
class TextReader {
public:
    // With `folders`, here and below, a name looked up in another case is
    // found in the run's snapshot of its folder (see FolderCache).
    static std::optional<TextReader> open(const std::string& dospath, FolderCache* folders = nullptr);
    // The file at a host path as it is (a name the directory search found:
    // nothing is mapped or looked up); with `stamp`, also its DOS stamp, read
    // from the open file (nothing when it cannot be read).
    static std::optional<TextReader> openhost(const std::string& hostpath,
                                              std::optional<DosStamp>* stamp = nullptr);
    explicit TextReader(std::string text) : text_(std::move(text)) {}
    // What a file written with `text` in text mode gives when it is opened:
    // its CR bytes dropped, ended at a 0x1A byte.
    static TextReader fromdos(std::string text);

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
    // The bytes not read yet, taken out of the reader (a large text is not
    // copied); the reader is at its end afterwards.
    std::string take() {
        text_.erase(0, pos_);
        pos_ = 0;
        return std::exchange(text_, std::string());
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

// The file's bytes as they are (binary mode), or nothing when it cannot be read.
std::optional<std::string> readbinary(const std::string& dospath);

enum class Links { follow, refuse };

// Text-mode writing: every LF is written as CR LF. writetext replaces the
// file, appendtext adds to its end (creating it). With Links::refuse a path
// that is a symbolic link is not opened. False when the file cannot be opened
// or written.
bool writetext(const std::string& dospath, std::string_view text, Links links = Links::follow,
               FolderCache* folders = nullptr);
bool appendtext(const std::string& dospath, std::string_view text, Links links = Links::follow);

bool removefile(const std::string& dospath, FolderCache* folders = nullptr);
bool renamefile(const std::string& from, const std::string& to);
bool fileexists(const std::string& dospath, FolderCache* folders = nullptr);
// Whether TextReader::open would open the file, without reading it: it opens
// for reading and is no directory.
bool canread(const std::string& dospath);

}  // namespace tavro::platform
