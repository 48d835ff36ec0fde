// A text file rewritten whole without ever being left half-written: the new
// text goes to a file beside it, which is flushed to the disk, stamped, and
// then takes its place in one step (a rename in the same directory). A run
// killed at any moment leaves either the old file or the new one, whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/filefailure.h"
#include "platform/hostnames.h"
#include "platform/interrupt.h"
#include "platform/stamp.h"

namespace tavro::platform {

class ReplacementFile {
public:
    // Starts the new text of the file at `dospath`. The failure (an errno
    // value or a reason of filefailure.h, of `dospath`) when the name
    // is a symbolic link (never followed: the link is refused, not its
    // target rewritten), a directory or anything else than a regular file,
    // when the file exists but cannot be opened for writing (a rewrite in
    // place would fail too), or when no new file can be made in its
    // directory. Names are spelt on the host as `names` spells them.
    static Expected<ReplacementFile> create(const std::string& dospath, const HostNames& names);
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
    // cannot (the file then stays as it was). The three steps below, one
    // after the other.
    bool commit();
    // Removes from the folder `dosdir` the new texts that runs stopped at
    // once (a kill, a power cut) left there: only to be called by a run
    // that holds the folder's lock, as no other run then writes there.
    // Only the names this class makes for the files the program writes
    // (AKs, backups, the list) are taken.
    static void sweep(const std::string& dosdir, const HostNames& names);
    // Why the last write, stamp or step failed (its step "write", "stamp",
    // "fsync", "close" or "rename"), of the file as create() was given it.
    const Failure& failure() const { return failure_; }

    // The steps of commit(), for files that take their places together
    // (SaveBatch): the disk is asked to start writing the new text (a hint;
    // nothing to fail), the text is waited for and the new file closed, and
    // then it takes the target's name. A step that fails removes the new
    // file; the target stays as it was.
    void start_settle();
    bool settle();
    bool take_place();
    // The folder a file that took its place went to, and that folder's
    // entries made durable (the rename outlives a crash).
    std::string folder() const;
    static void sync_folder(const std::string& folder);

private:
    ReplacementFile(std::string dospath, int fd, std::string target, std::string temp, Unfinished unfinished);
    void discard();
    // A name of the sweep's: a new text's name, whose tag is made of the
    // characters that `tagchar` takes.
    static bool leftover(std::string_view name, bool (*tagchar)(char));
    bool fail(int why, std::string_view step);

    int fd_;              // open until settled
    std::string target_;  // host paths
    std::string temp_;    // empty once it took its place or was removed
    Unfinished unfinished_;  // temp_, while it is there
    std::string out_;
    Failure failure_;  // the DOS path, and no reason until a step fails
};

}  // namespace tavro::platform
