// Files the port writes beside the program's own (the report): named by a
// path of the host as the user typed it, not by a DOS path.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/filefailure.h"

namespace tavro::platform {

// Replaces the file at `path` whole or not at all, written piece by piece
// as the text is made: the pieces go to a hidden new file beside `path`,
// which is flushed to the disk and only then, in commit(), takes its place. A
// failure is kept and told by commit(); until then the writes that follow
// it cost nothing. Without commit() the new file is removed.
class NewHostFile {
public:
    explicit NewHostFile(const std::string& path);
    ~NewHostFile();
    NewHostFile(const NewHostFile&) = delete;
    NewHostFile& operator=(const NewHostFile&) = delete;

    void write(std::string_view bytes);
    // Done when the file is in place, else the first failure (of the file
    // as `path` names it, with its step).
    Expected<Done> commit();
    const Failure& failure() const { return failure_; }
    bool failed() const { return failure_.why != kNoFailure; }

private:
    void drain();
    // Only the first failure is kept: the steps after it are not taken.
    void fail(int why, std::string_view step) {
        if (!failed()) failure_ = Failure(failure_.file, why, step);
    }

    struct Host;
    std::unique_ptr<Host> host_;
    std::string buffer_;
    Failure failure_;
};

}  // namespace tavro::platform
