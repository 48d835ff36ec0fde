// Reading a DOS text file, the same on every host: the file's bytes with the
// CR bytes dropped, up to a 0x1A byte.
#include "platform/textreader.h"

#include <algorithm>
#include <cstring>

#include "text/jiscode.h"

namespace tavro::platform {

namespace {

// A text with a UTF-16 byte-order mark as UTF-8 with its own mark; one
// that is no UTF-16 after all stays as it was.
bool fromutf16(std::string& text) {
    const bool little = text.starts_with("\xFF\xFE");
    if (!little && !text.starts_with("\xFE\xFF")) return false;
    std::optional<std::string> utf8 = text::utf16toutf8(std::string_view(text).substr(2), little ? text::ByteOrder::little : text::ByteOrder::big);
    if (!utf8) return false;
    text = "\xEF\xBB\xBF" + *utf8;
    return true;
}

TextReader dostext(std::string text) {
    const bool utf16 = fromutf16(text);
    text.resize(std::min(text.find('\x1A'), text.size()));
    // The CR bytes dropped: the runs between them moved down, a run at a time
    // (a text of CR LF lines has one every line).
    char* const data = text.data();
    const char* const end = data + text.size();
    if (char* out = static_cast<char*>(std::memchr(data, '\r', text.size()))) {
        for (const char* in = out + 1; in < end;) {
            const char* cr = static_cast<const char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
            const char* stop = cr ? cr : end;
            std::memmove(out, in, static_cast<std::size_t>(stop - in));
            out += stop - in;
            in = stop + 1;
        }
        text.resize(static_cast<std::size_t>(out - data));
    }
    TextReader reader(std::move(text));
    if (utf16) reader.setutf16();
    return reader;
}

}  // namespace

Expected<TextReader> TextReader::open(const std::string& dospath, const HostNames& names, std::size_t limit) {
    Expected<std::string> raw = readbinary(dospath, names, limit);
    if (!raw) return raw.failure();
    return dostext(std::move(*raw));
}

Expected<TextReader> TextReader::openhost(const std::string& hostpath, std::size_t limit,
                                          std::optional<DosStamp>* stamp) {
    Expected<std::string> raw = readhostfile(hostpath, limit, stamp);
    if (!raw) return raw.failure();
    return dostext(std::move(*raw));
}

TextReader TextReader::fromdos(std::string text) { return dostext(std::move(text)); }

std::optional<std::string> TextReader::gets(std::size_t size) {
    if (pos_ >= text_.size() || size < 2) return std::nullopt;
    std::string line;
    while (line.size() + 1 < size && pos_ < text_.size()) {
        char c = text_[pos_++];
        line.push_back(c);
        if (c == '\n') break;
    }
    return line;
}

}  // namespace tavro::platform
