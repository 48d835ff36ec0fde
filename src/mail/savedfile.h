// The three file operations that decide and carry out the save of an AK data
// file cut out of a mail: is the mail newer than the file on disk, keep the
// old file as a backup and put the new text in its place, stamp the file with
// the mail's date. None of them prints anything. Names are spelt on the
// host as `names` spells them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hostnames.h"

namespace tavro {

// The date of a mail header. No seconds: a mail date names a minute.
struct MailDate {
    uint16_t year = 0;  // years since 1980
    uint16_t month = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
};

// 1 when `date` is later than the stamp of the file at `path`, compared
// field by field from the year down to the minute; otherwise 0 (also when
// the file's stamp cannot be read).
int stamp_newer(const std::string& path, const MailDate& date, const platform::HostNames& names = {});

// Gives the existing file at `path` the mail date, seconds 0; a file that
// does not open for writing keeps its stamp.
void set_stamp(const std::string& path, const MailDate& date, const platform::HostNames& names = {});

// `target` with the extension ".bak" in place of its own.
std::string backupname(const std::string& target);

// Copies an existing `target` to its backup name, then (unless `source` is
// empty) copies `source` over `target` and deletes `source`. Both copies go
// through text mode. 0 done; -1 when a file cannot be opened or written:
// what was done before stays done, and the target is never replaced unless
// its backup was written first.
int backup_and_replace(const std::string& target, const std::string& source,
                       const platform::HostNames& names = {});

}  // namespace tavro
