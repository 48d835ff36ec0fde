// The three file operations that decide and carry out the save of an AK data
// file cut out of a mail: is the mail newer than the file on disk, keep the
// old file as a backup and put the new text in its place, stamp the file with
// the mail's date. None of them prints anything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mailbox/maildate.h"
#include "platform/filefailure.h"
#include "platform/hostnames.h"
#include "platform/savebatch.h"

namespace tavro {

using mailbox::MailDate;

// Whether `date` is later than the stamp of the file at `path`, compared
// field by field from the year down to the minute; not when the file's
// stamp cannot be read.
bool stamp_newer(const std::string& path, const MailDate& date, const platform::HostNames& names);

// `target` with the extension ".bak" in place of its own.
std::string backupname(const std::string& target);

// Puts `text` (text mode: every LF as CR LF) in the place of the file at
// `target`, or makes it, stamped with `stamp` when one is given: the text
// goes to a new file beside the target, is flushed to the disk and stamped,
// and then takes the target's name in one step, so that the target is at
// every moment either the old file or the new one, whole. A symbolic link,
// a directory or anything but a regular file at the name is refused, never
// written. Done, or the failure (the target as it was).
platform::Expected<platform::Done> savetext(const std::string& target, std::string_view text,
                                            const platform::HostNames& names, const MailDate* stamp = nullptr);

// Copies an existing `target` to its backup name, then (unless `source` is
// empty) copies `source` over `target`, stamped with `stamp` when one is
// given, and deletes `source`. Both copies go through text mode and are
// saved as savetext saves: an earlier backup stays whole until the new one
// takes its place, and the target until its new text does. A target that is
// not a regular file (a link, a directory, a device) is refused. Done, or
// the failure of a file that cannot be read, opened or written (which and
// why): what was done before stays done, and the target is never replaced
// unless its backup was written first.
platform::Expected<platform::Done> backup_and_replace(const std::string& target, const std::string& source,
                                                      const platform::HostNames& names,
                                                      const MailDate* stamp = nullptr);

// What backup_and_replace would put in place, in its order, written and
// stamped but not yet in place: appended to `files`, for a SaveBatch (which
// keeps the order: the backup before its target). `source` stays. Done, or
// the failure of a file that cannot be read or a new one not made or
// written; nothing of the save is then in `files`.
platform::Expected<platform::Done> prepare_replacement(const std::string& target, const std::string& source,
                                                       const platform::HostNames& names, const MailDate* stamp,
                                                       std::vector<platform::SaveBatch::File>& files);

}  // namespace tavro
