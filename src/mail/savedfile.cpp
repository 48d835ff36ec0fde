#include "mail/savedfile.h"

#include <array>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/pathsplit.h"
#include "platform/regularfile.h"
#include "platform/replacefile.h"
#include "platform/stamp.h"

namespace tavro {

namespace {

int failed(platform::Failure* failure, const std::string& file, int why) {
    if (failure) *failure = platform::Failure{file, why};
    return -1;
}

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
std::optional<platform::ReplacementFile> prepared(const std::string& target, std::string_view text,
                                                  const platform::HostNames& names, const MailDate* stamp,
                                                  platform::Failure* failure) {
    int why = 0;
    std::optional<platform::ReplacementFile> out = platform::ReplacementFile::create(target, names, &why);
    if (!out) {
        failed(failure, target, why);
        return std::nullopt;
    }
    if (!out->write(text) || (stamp && !out->stamp(dosstamp(*stamp)))) {
        failed(failure, target, out->failure());
        return std::nullopt;
    }
    return out;
}

// The backup of the file at `target`, when there is one, made but not in
// place, appended to `files`.
int preparebackup(const std::string& target, const platform::HostNames& names,
                  std::vector<platform::SaveBatch::File>& files, platform::Failure* failure) {
    const platform::FileKind kind = platform::filekind(target, names);
    if (int why = refusal(kind)) return failed(failure, target, why);
    if (kind != platform::FileKind::regular) return 0;
    // A file that is there but cannot be read cannot be kept: it is not
    // replaced.
    int why = 0;
    std::optional<platform::TextReader> old = platform::TextReader::open(target, names, &why);
    if (!old) return failed(failure, target, why);
    // A copy through text mode: the old file's CR bytes are dropped and its
    // text ends at a Ctrl-Z; the backup gets CR LF line ends.
    const std::string backup = backupname(target);
    std::optional<platform::ReplacementFile> out = prepared(backup, old->rest(), names, nullptr, failure);
    if (!out) return -1;
    files.push_back({backup, std::move(*out)});
    return 0;
}

// The text of `source` as the new text of `target`, made but not in place,
// appended to `files`.
int preparecopy(const std::string& target, const std::string& source, const platform::HostNames& names,
                const MailDate* stamp, std::vector<platform::SaveBatch::File>& files, platform::Failure* failure) {
    int why = 0;
    std::optional<platform::TextReader> text = platform::TextReader::open(source, names, &why);
    if (!text) return failed(failure, source, why);
    std::optional<platform::ReplacementFile> out = prepared(target, text->rest(), names, stamp, failure);
    if (!out) return -1;
    files.push_back({target, std::move(*out)});
    return 0;
}

int commitall(std::vector<platform::SaveBatch::File>& files, platform::Failure* failure) {
    for (platform::SaveBatch::File& f : files) {
        if (!f.text.commit()) return failed(failure, f.name, f.text.failure());
    }
    files.clear();
    return 0;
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
    platform::setstamp(path, dosstamp(date), names);
}

std::string backupname(const std::string& target) {
    platform::PathParts parts = platform::splitpath(target);
    parts.ext = ".bak";
    return platform::mergepath(parts);
}

int savetext(const std::string& target, std::string_view text, const platform::HostNames& names,
             const MailDate* stamp, platform::Failure* failure) {
    std::optional<platform::ReplacementFile> out = prepared(target, text, names, stamp, failure);
    if (!out) return -1;
    if (!out->commit()) return failed(failure, target, out->failure());
    return 0;
}

int prepare_replacement(const std::string& target, const std::string& source, const platform::HostNames& names,
                        const MailDate* stamp, std::vector<platform::SaveBatch::File>& files,
                        platform::Failure* failure) {
    // Only a save whose files are all made goes on.
    std::vector<platform::SaveBatch::File> made;
    if (preparebackup(target, names, made, failure) != 0) return -1;
    if (!source.empty() && preparecopy(target, source, names, stamp, made, failure) != 0) return -1;
    for (platform::SaveBatch::File& f : made) files.push_back(std::move(f));
    return 0;
}

int backup_and_replace(const std::string& target, const std::string& source, const platform::HostNames& names,
                       const MailDate* stamp, platform::Failure* failure) {
    // The backup is in place before the new text is made.
    std::vector<platform::SaveBatch::File> files;
    if (preparebackup(target, names, files, failure) != 0 || commitall(files, failure) != 0) return -1;
    if (source.empty()) return 0;
    if (preparecopy(target, source, names, stamp, files, failure) != 0 || commitall(files, failure) != 0) return -1;
    platform::removefile(source, names);
    return 0;
}

}  // namespace tavro
