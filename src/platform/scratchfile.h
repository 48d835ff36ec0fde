// A file of one run's own in a folder that other runs share (the work file
// in TEMP): made exclusively under a name that no other file has, written
// only through its own descriptor, and removed when the object goes away.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/fileid.h"
#include "platform/filefailure.h"
#include "platform/hostnames.h"
#include "platform/interrupt.h"

namespace tavro::platform {

// How the text a rewrite leaves is read: by the file's name (by another
// reader, or put in place under another name), which must then still be
// this file's and hold the text alone; or only through readback().
enum class ReadBy { name, descriptor };

class ScratchFile {
public:
    // A new empty file in the folder `dosdir` (a DOS path that ends in a
    // separator, or "" for the current folder), named `stem`, a "-", six
    // random letters or digits and `ext`. The failure (an errno value, of
    // the file `dosdir` + `stem` + `ext`) when it cannot be made.
    static Expected<ScratchFile> create(const std::string& dosdir, std::string_view stem,
                                        std::string_view ext, const HostNames& names);
    // Removes the files of that name pattern in `dosdir` that no living run
    // holds: those a run stopped at once (a kill, a power cut) left behind.
    static void sweep(const std::string& dosdir, std::string_view stem, std::string_view ext,
                      const HostNames& names);
    ScratchFile(ScratchFile&& other) noexcept;
    ScratchFile& operator=(ScratchFile&&) = delete;
    ScratchFile(const ScratchFile&) = delete;
    // Removes the file, unless another file has taken its name since.
    ~ScratchFile();

    // The file's DOS path: the folder as it was given, and the file's name.
    const std::string& path() const { return path_; }
    // Text mode: every LF as CR LF, added at the end. The failure (an errno
    // value) on a write error.
    Expected<Done> write(std::string_view text);
    // The file emptied and `text` written in it, as write() does: one file
    // serves a run's AKs one after the other. The failure when it cannot be,
    // or, read by name, when its name is no longer this file's (ENOENT). Read
    // through the descriptor, a longer old text's tail may stay behind it.
    Expected<Done> rewrite(std::string_view text, ReadBy readby);
    // The text last written, as the file gives it back through its own
    // descriptor: a file that somebody else has since taken the name of
    // still gives back this run's text.
    Expected<std::string> readback() const;

private:
    // Whether the name still leads to this file (a reader of the program
    // may have removed it, and another run taken the name since).
    bool owns_name() const;
    // `bytes` written from the start, over the old text, so that the
    // file's room stays; the end is then cut off at `size`, when a longer
    // old text's tail is left to give back.
    Expected<Done> overwrite(std::string_view bytes);
    Expected<Done> cut_at(std::size_t size);

    ScratchFile(int fd, std::string path, std::string host, Unfinished unfinished);

    int fd_;
    std::string path_;
    std::string host_;  // the same on the host
    std::string out_;
    std::size_t size_ = 0;  // the file's length
    std::size_t text_ = 0;  // the length of the text last written
    Unfinished unfinished_;  // host_, until it is removed
    FileId id_;              // the file's own, where the host gives one that lasts
};

}  // namespace tavro::platform
