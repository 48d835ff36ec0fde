// Reading a DOS text file, the same on every host: the file's bytes with the
// CR bytes dropped, up to a 0x1A byte.
#include <algorithm>

#include "platform/files.h"

namespace tavro::platform {

std::optional<TextReader> TextReader::open(const std::string& dospath, const HostNames& names, int* why,
                                           std::size_t limit) {
    auto raw = readbinary(dospath, names, why, limit);
    if (!raw) return std::nullopt;
    std::string& text = *raw;
    text.resize(std::min(text.find('\x1A'), text.size()));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return TextReader(std::move(text));
}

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
