#include "platform/pathsplit.h"

#include "text/sjis.h"

namespace tavro::platform {

namespace {

bool isseparator(char c) { return c == '\\' || c == '/'; }

// Offset just past the last single-byte separator, or 0 when there is none.
std::size_t dirend(std::string_view s) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (text::isleadbyte(static_cast<unsigned char>(s[i]))) {
            ++i;
        } else if (isseparator(s[i])) {
            end = i + 1;
        }
    }
    return end;
}

}  // namespace

bool hasdrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && !text::isleadbyte(static_cast<unsigned char>(path[0]));
}

PathParts splitpath(std::string_view path) {
    PathParts parts;
    if (hasdrive(path)) {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    std::size_t cut = dirend(path);
    parts.dir = std::string(path.substr(0, cut));
    std::string_view file = path.substr(cut);
    std::size_t dot = text::lastsinglebyte(file, '.');
    if (dot == std::string_view::npos) {
        parts.name = std::string(file);
    } else {
        parts.name = std::string(file.substr(0, dot));
        parts.ext = std::string(file.substr(dot));
    }
    return parts;
}

std::string mergepath(const PathParts& parts) {
    std::string out = parts.drive;
    out += parts.dir;
    // A directory must end in a separator; a trail byte 0x5C is not one.
    if (!parts.dir.empty() && dirend(parts.dir) != parts.dir.size()) out += '\\';
    out += parts.name;
    out += parts.ext;
    return out;
}

}  // namespace tavro::platform
