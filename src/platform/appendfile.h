// A text file that a run appends to line by line, held open between lines.
// It is opened (and made) at the first line, as appending to it would, so a
// file that cannot be opened is known there. The lines then go out in pieces
// of some kilobytes: writing each of tens of thousands of lines by itself
// costs more than reading the AK data file behind it. A run that ends early
// by a fatal error still leaves every line it wrote, as the file is written
// out when the object goes.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/hostnames.h"

namespace tavro::platform {

class AppendFile {
public:
    AppendFile(std::string dospath, Links links, const HostNames& names)
        : dospath_(std::move(dospath)), links_(links), names_(names), why_(dospath_, kNoFailure) {}
    // Writes out what is held; a failure then goes unreported (flush() first
    // to know).
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Text mode, as appendtext: every LF is written as CR LF. False when the
    // file cannot be opened, or when writing out the lines held fails; why()
    // then tells the failure.
    bool append(std::string_view text);
    // Writes out the lines held; false when that fails.
    bool flush();
    const Failure& why() const { return why_; }

private:
    static constexpr std::size_t kPiece = 16 * 1024;

    std::string dospath_;
    Links links_;
    HostNames names_;
    int fd_ = -1;
    Failure why_;
    std::string held_;  // CR LF already
};

}  // namespace tavro::platform
