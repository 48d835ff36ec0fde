#include "mail/savedfile.h"

#include <array>

#include "platform/files.h"
#include "platform/pathsplit.h"
#include "platform/regularfile.h"
#include "platform/stamp.h"

namespace tavro {

namespace {

// A copy through text mode: the input's CR bytes are dropped and its text
// ends at a Ctrl-Z; the output gets CR LF line ends.
bool copytext(const platform::TextReader& from, const std::string& to, const platform::HostNames& names) {
    return platform::writetext(to, from.rest(), platform::Links::follow, names);
}

}  // namespace

int stamp_newer(const std::string& path, const MailDate& date, const platform::HostNames& names) {
    const std::optional<platform::DosStamp> stamp = platform::getstamp(path, names);
    if (!stamp) return 0;
    const std::array<uint16_t, 5> mail{date.year, date.month, date.day, date.hour, date.minute};
    const std::array<uint16_t, 5> file{stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute};
    for (std::size_t i = 0; i < mail.size(); ++i) {
        if (mail[i] != file[i]) return mail[i] > file[i] ? 1 : 0;
    }
    return 0;  // the same minute; the file's seconds take no part
}

void set_stamp(const std::string& path, const MailDate& date, const platform::HostNames& names) {
    // setstamp keeps of each field the bits its place in the DOS stamp has.
    platform::setstamp(path, platform::DosStamp{date.year, date.month, date.day, date.hour, date.minute, 0}, names);
}

std::string backupname(const std::string& target) {
    platform::PathParts parts = platform::splitpath(target);
    parts.ext = ".bak";
    return platform::mergepath(parts);
}

int backup_and_replace(const std::string& target, const std::string& source, const platform::HostNames& names) {
    if (std::optional<platform::TextReader> old = platform::TextReader::open(target, names)) {
        if (!copytext(*old, backupname(target), names)) return -1;
    } else if (platform::isregularfile(target, names)) {
        // A file that is there but cannot be read cannot be kept: it is not
        // replaced.
        return -1;
    }
    if (source.empty()) return 0;
    std::optional<platform::TextReader> text = platform::TextReader::open(source, names);
    if (!text) return -1;
    if (!copytext(*text, target, names)) return -1;
    platform::removefile(source, names);
    return 0;
}

}  // namespace tavro
