// DOS file services on the host. Every path here is a DOS path as the program
// builds it ("DATA\ARMER.CAT"); hostpath() maps it onto the host file system,
// spelling its names as the HostNames given (the run's, always passed). On a
// failure errno says why, and so does the Failure given back: an errno
// value or one of the program's own reasons (filefailure.h), and the step.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/filefailure.h"
#include "platform/hostnames.h"
#include "platform/stamp.h"

namespace tavro::platform {

// Only regular files are read: a name that is a directory, a FIFO, a device
// or a socket is opened without waiting (a FIFO never blocks the program) and
// refused (EISDIR, kNotRegular).
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// The file's bytes as they are (binary mode), or the failure when it cannot be
// read or is larger than `limit` bytes (kTooLarge).
Expected<std::string> readbinary(const std::string& dospath, const HostNames& names,
                                 std::size_t limit = kNoLimit);
// The same for a path on the host as it is (a name the directory search
// found), with the file's DOS stamp when `stamp` is given, read from the
// open file (nothing when it cannot be).
Expected<std::string> readhostfile(const std::string& hostpath, std::size_t limit,
                                   std::optional<DosStamp>* stamp);

// Whether the file opens for reading and is a regular file; nothing is read.
bool canread(const std::string& dospath, const HostNames& names);

enum class Links { follow, refuse };

// Text-mode writing: every LF is written as CR LF, added to the file's end
// (creating it). With Links::refuse a path that is a symbolic link is not
// opened (kLinkRefused). Only a regular file is written: anything else at
// the name is refused (kNotRegular) before a byte is written, and a FIFO
// never blocks. The failure when the file cannot be opened or written (its
// step "open" or "write"). (A file written whole is a ReplacementFile.)
Expected<Done> appendtext(const std::string& dospath, std::string_view text, Links links,
                          const HostNames& names);

// The file's descriptor, opened as appendtext opens it (made when it is not
// there), for a writer that appends to it many times; the failure where
// appendtext would fail to open it.
Expected<int> openappend(const std::string& dospath, Links links, const HostNames& names);

Expected<Done> removefile(const std::string& dospath, const HostNames& names);

}  // namespace tavro::platform
