// A text file rewritten whole without ever being left half-written: the new
// text goes to a file beside it, which is flushed to the disk, stamped, and
// then takes its place in one step (a rename in the same directory). A run
// killed at any moment leaves either the old file or the new one, whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/hostnames.h"
#include "platform/stamp.h"

namespace tavro::platform {

class ReplacementFile {
public:
    // Starts the new text of the file at `dospath`. Nothing, with the reason
    // in `*why` (an errno value or a reason of filefailure.h), when the name
    // is a symbolic link (never followed: the link is refused, not its
    // target rewritten), a directory or anything else than a regular file,
    // when the file exists but cannot be opened for writing (a rewrite in
    // place would fail too), or when no new file can be made in its
    // directory. Names are spelt on the host as `names` spells them.
    static std::optional<ReplacementFile> create(const std::string& dospath, const HostNames& names = {},
                                                 int* why = nullptr);
    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    // Without commit() the file stays as it was and the new text is removed.
    ~ReplacementFile();

    // Text mode: every LF is written as CR LF. False on a write error.
    bool write(std::string_view text);
    // The new file's modification time, set before it takes the place.
    bool stamp(const DosStamp& stamp);
    // The new text, flushed to the disk, replaces the file; false when it
    // cannot (the file then stays as it was).
    bool commit();
    // Why the last write, stamp or commit failed.
    int failure() const { return failure_; }

private:
    ReplacementFile(int fd, std::string target, std::string temp);
    void discard();
    bool fail(int why);

    int fd_;
    std::string target_;  // host paths
    std::string temp_;
    std::string out_;
    int failure_ = 0;
};

}  // namespace tavro::platform
