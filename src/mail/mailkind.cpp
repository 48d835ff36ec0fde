#include "mail/mailkind.h"

#include <algorithm>
#include <array>
#include <vector>

#include "akdata/akstart.h"
#include "mail/header.h"
#include "platform/dirlist.h"
#include "platform/regularfile.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// How much of a file is looked at: a message's header fields end well
// within it.
constexpr std::size_t kHead = 64 * 1024;

// The lines of the head without their line ends; a last line cut short by
// the end of the head is left out unless the file ends there.
std::vector<std::string_view> headlines(std::string_view head, bool whole) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < head.size()) {
        std::size_t lf = head.find('\n', pos);
        if (lf == std::string_view::npos && !whole) break;
        std::string_view line = head.substr(pos, lf == std::string_view::npos ? std::string_view::npos : lf - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = lf == std::string_view::npos ? head.size() : lf + 1;
    }
    return lines;
}

bool iscaptureheader(std::string_view line) { return matchheader(line).has_value(); }

// "From sender date": a sender without blanks, then a date with a time
// "hh:mm" in it.
bool isfromline(std::string_view line) {
    if (!line.starts_with("From ")) return false;
    std::string_view rest = line.substr(5);
    std::size_t end = rest.find(' ');
    if (rest.empty() || rest[0] == ' ' || end == std::string_view::npos) return false;
    rest.remove_prefix(end);
    for (std::size_t i = 0; i + 4 < rest.size(); ++i) {
        auto digit = [&](std::size_t k) { return text::isasciidigit(static_cast<unsigned char>(rest[i + k])); };
        if (digit(0) && digit(1) && rest[i + 2] == ':' && digit(3) && digit(4)) return true;
    }
    return false;
}

// The field's name ("Date" of "Date: ..."), or nothing when the line is no
// header field: a name of printable ASCII without blanks, then ":".
std::optional<std::string_view> fieldname(std::string_view line) {
    std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c <= 0x20 || c >= 0x7F) return std::nullopt;
    }
    return line.substr(0, colon);
}

bool ismessagefield(std::string_view name) {
    static constexpr std::array<std::string_view, 7> names{"DATE",         "FROM",     "SUBJECT",    "MESSAGE-ID",
                                                           "MIME-VERSION", "RECEIVED", "RETURN-PATH"};
    return std::find(names.begin(), names.end(), text::upperbytes(name)) != names.end();
}

// Header fields up to an empty line, or up to the end of a file read whole.
bool ismessage(const std::vector<std::string_view>& lines, bool whole) {
    bool known = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty()) return i > 0 && known;
        if (iscaptureheader(line)) return false;
        if (line[0] == ' ' || line[0] == '\t') {
            if (i == 0) return false;  // a folded line continues a field
            continue;
        }
        std::optional<std::string_view> name = fieldname(line);
        if (!name) return false;
        known = known || ismessagefield(*name);
    }
    return whole && known;
}

}  // namespace

std::optional<mailbox::MailFormat> internetmailtext(std::string_view head) {
    const bool whole = head.size() < kHead;
    std::vector<std::string_view> lines = headlines(head, whole);
    if (lines.empty()) return std::nullopt;
    if (isfromline(lines[0]) && !iscaptureheader(lines[0])) return mailbox::MailFormat::mbox;
    if (ismessage(lines, whole)) return mailbox::MailFormat::message;
    return std::nullopt;
}

bool holdsmail(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view line = text.substr(pos, lf - pos);
        if (matchheader(line) || isakstart(line)) return true;
        pos = lf + 1;
    }
    return false;
}

bool ismaildir(const std::string& dospath, const platform::HostNames& names) {
    const std::string dir = text::withbackslash(dospath);
    return platform::isdirectory(dospath, names) && platform::isdirectory(dir + "cur", names) &&
           platform::isdirectory(dir + "new", names);
}

std::optional<mailbox::MailFormat> internetmail(const std::string& dospath, const platform::HostNames& names) {
    if (ismaildir(dospath, names)) return mailbox::MailFormat::maildir;
    std::optional<std::string> head = platform::readhead(dospath, kHead, names);
    if (!head) return std::nullopt;
    return internetmailtext(*head);
}

}  // namespace tavro
