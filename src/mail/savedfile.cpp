#include "mail/savedfile.h"

#include <array>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/textreader.h"
#include "platform/pathsplit.h"
#include "platform/regularfile.h"
#include "platform/replacefile.h"
#include "platform/stamp.h"

namespace tavro {

namespace {

platform::DosStamp dosstamp(const MailDate& date) {
    // setstamp keeps of each field the bits its place in the DOS stamp has.
    return platform::DosStamp{date.year, date.month, date.day, date.hour, date.minute, 0};
}

// A name that is there but no regular file is never replaced.
int refusal(platform::FileKind kind) {
    switch (kind) {
    case platform::FileKind::link: return platform::kLinkRefused;
    case platform::FileKind::directory: return EISDIR;
    case platform::FileKind::other: return platform::kNotRegular;
    default: return 0;
    }
}

// The new text of `target`, written and stamped, not yet in its place.
platform::Expected<platform::ReplacementFile> prepared(const std::string& target, std::string_view text,
                                                       const platform::HostNames& names, const MailDate* stamp) {
    platform::Expected<platform::ReplacementFile> out = platform::ReplacementFile::create(target, names);
    if (!out) return out.failure();
    if (!out->write(text) || (stamp && !out->stamp(dosstamp(*stamp)))) return out->failure();
    return std::move(*out);
}

// The backup of the file at `target`, when there is one, made but not in
// place, appended to `files`.
platform::Expected<platform::Done> preparebackup(const std::string& target, const platform::HostNames& names,
                                                std::vector<platform::SaveBatch::File>& files) {
    const platform::FileKind kind = platform::filekind(target, names);
    if (int why = refusal(kind)) return platform::Failure{target, why};
    if (kind != platform::FileKind::regular) return platform::Done{};
    // A file that is there but cannot be read cannot be kept: it is not
    // replaced.
    platform::Expected<platform::TextReader> old = platform::TextReader::open(target, names);
    if (!old) return old.failure();
    // A copy through text mode: the old file's CR bytes are dropped and its
    // text ends at a Ctrl-Z; the backup gets CR LF line ends.
    const std::string backup = backupname(target);
    platform::Expected<platform::ReplacementFile> out = prepared(backup, old->rest(), names, nullptr);
    if (!out) return out.failure();
    files.push_back({backup, std::move(*out)});
    return platform::Done{};
}

// The text of `source` as the new text of `target`, made but not in place,
// appended to `files`.
platform::Expected<platform::Done> preparecopy(const std::string& target, const std::string& source,
                                               const platform::HostNames& names, const MailDate* stamp,
                                               std::vector<platform::SaveBatch::File>& files) {
    platform::Expected<platform::TextReader> text = platform::TextReader::open(source, names);
    if (!text) return text.failure();
    platform::Expected<platform::ReplacementFile> out = prepared(target, text->rest(), names, stamp);
    if (!out) return out.failure();
    files.push_back({target, std::move(*out)});
    return platform::Done{};
}

platform::Expected<platform::Done> commitall(std::vector<platform::SaveBatch::File>& files) {
    for (platform::SaveBatch::File& f : files) {
        if (!f.text.commit()) return f.text.failure().as(f.name);
    }
    files.clear();
    return platform::Done{};
}

}  // namespace

bool stamp_newer(const std::string& path, const MailDate& date, const platform::HostNames& names) {
    const std::optional<platform::DosStamp> stamp = platform::getstamp(path, names);
    if (!stamp) return false;
    const std::array<uint16_t, 5> mail{date.year, date.month, date.day, date.hour, date.minute};
    const std::array<uint16_t, 5> file{stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute};
    for (std::size_t i = 0; i < mail.size(); ++i) {
        if (mail[i] != file[i]) return mail[i] > file[i];
    }
    return false;  // the same minute; the file's seconds take no part
}

std::string backupname(const std::string& target) {
    platform::PathParts parts = platform::splitpath(target);
    parts.ext = ".bak";
    return platform::mergepath(parts);
}

platform::Expected<platform::Done> savetext(const std::string& target, std::string_view text,
                                            const platform::HostNames& names, const MailDate* stamp) {
    platform::Expected<platform::ReplacementFile> out = prepared(target, text, names, stamp);
    if (!out) return out.failure();
    if (!out->commit()) return out->failure();
    return platform::Done{};
}

platform::Expected<platform::Done> prepare_replacement(const std::string& target, const std::string& source,
                                                       const platform::HostNames& names, const MailDate* stamp,
                                                       std::vector<platform::SaveBatch::File>& files) {
    // Only a save whose files are all made goes on.
    std::vector<platform::SaveBatch::File> made;
    if (auto backup = preparebackup(target, names, made); !backup) return backup;
    if (!source.empty()) {
        if (auto copy = preparecopy(target, source, names, stamp, made); !copy) return copy;
    }
    for (platform::SaveBatch::File& f : made) files.push_back(std::move(f));
    return platform::Done{};
}

platform::Expected<platform::Done> backup_and_replace(const std::string& target, const std::string& source,
                                                      const platform::HostNames& names, const MailDate* stamp) {
    // The backup is in place before the new text is made.
    std::vector<platform::SaveBatch::File> files;
    if (auto backup = preparebackup(target, names, files); !backup) return backup;
    if (auto placed = commitall(files); !placed) return placed;
    if (source.empty()) return platform::Done{};
    if (auto copy = preparecopy(target, source, names, stamp, files); !copy) return copy;
    if (auto placed = commitall(files); !placed) return placed;
    platform::removefile(source, names);
    return platform::Done{};
}

}  // namespace tavro
