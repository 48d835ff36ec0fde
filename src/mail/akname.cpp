#include "mail/akname.h"

#include <array>

#include "akdata/narrow.h"
#include "platform/messages.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// Characters no Windows file name holds besides the separators; none of
// them but "|" can be the second byte of a double-byte character.
bool forbidden(unsigned char c) {
    return c < 0x20 || c == '<' || c == '>' || c == '|' || c == '?' || c == '*' || c == '"';
}

bool separator(unsigned char c) { return c == '/' || c == '\\' || c == ':'; }

// A second byte is one only from 0x40 on: "\" and "|" can be, the rest not.
bool nosecondbyte(unsigned char c) { return c < 0x40; }

bool isdevice(std::string_view name) {
    static constexpr std::array<std::string_view, 6> devices{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    // Windows takes the part before the first dot, blanks at its end
    // dropped, for the device.
    std::string base = text::upperchars(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (std::string_view d : devices) {
        if (base == d) return true;
    }
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
           base[3] <= '9';
}

void because(std::string& why, const char* reason) {
    why = why.empty() ? std::string(reason) : text::cformat(_("%s and %s"), why.c_str(), reason);
}

}  // namespace

std::string quotedtext(std::string_view line) {
    std::size_t open = line.find('"');
    if (open == std::string_view::npos) return {};
    std::string_view rest = line.substr(open + 1);
    // Without a closing quote, find gives npos and substr keeps the rest of the line.
    return std::string(rest.substr(0, rest.find('"')).substr(0, 31));
}

std::string shortid(std::string_view id) {
    std::string name = id.size() > 8 ? narrow(id) : std::string(id);
    return name.substr(0, 8);
}

namespace {

// filenamepart, telling in `forbade` whether a character other than a
// separator went.
std::string replacechars(std::string_view dir, std::string_view id, bool& forbade) {
    // The pairing of lead and trail bytes runs on from the directory, as the
    // whole path is read when it is opened.
    std::string path = std::string(dir) + std::string(id);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        bool lead = text::isleadbyte(c) && i + 1 < path.size();
        std::size_t trail = i + 1;
        if (i >= dir.size() && (separator(c) || forbidden(c))) {
            forbade = forbade || forbidden(c);
            path[i] = '_';
        }
        if (lead) {
            const auto t = static_cast<unsigned char>(path[trail]);
            const bool other = forbidden(t) && nosecondbyte(t);
            if (trail >= dir.size() && (t == '/' || t == ':' || other)) {
                forbade = forbade || other;
                path[trail] = '_';
            }
            i = trail;
        }
    }
    return path.substr(dir.size());
}

}  // namespace

std::string filenamepart(std::string_view dir, std::string_view id) {
    bool forbade = false;
    return replacechars(dir, id, forbade);
}

std::string visiblename(std::string name) {
    if (name.empty()) return "_";
    // Only the leading run changes: "..A.B" becomes "__A.B".
    for (std::size_t i = 0; i < name.size() && name[i] == '.'; ++i) name[i] = '_';
    return name;
}

SavedName savedname(std::string_view dir, std::string_view id) {
    // The separators and the dots at the start have always gone without a
    // word; what Windows alone refuses is said.
    SavedName saved;
    bool forbade = false;
    std::string name = visiblename(replacechars(dir, id, forbade));
    if (forbade) because(saved.why, _("holds a character that a Windows file name cannot hold"));
    // A last byte that is the second of a double-byte character is no blank
    // nor dot: neither is below 0x40.
    std::size_t end = name.size();
    while (end > 0 && (name[end - 1] == '.' || name[end - 1] == ' ')) --end;
    if (end < name.size()) {
        because(saved.why, _("ends in a dot or a blank, which Windows drops"));
        name = end == 0 ? "_" : name.substr(0, end);
    }
    if (isdevice(name)) {
        because(saved.why, _("is the name of a device on Windows"));
        name = "_" + name;
    }
    saved.name = std::move(name);
    return saved;
}

std::optional<char> forbiddenchar(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (forbidden(c)) return path[i];
        if (text::isleadbyte(c) && i + 1 < path.size() && !nosecondbyte(static_cast<unsigned char>(path[i + 1]))) ++i;
    }
    return std::nullopt;
}

}  // namespace tavro
