// A text file that a run appends to line by line, held open between lines.
// Every line is written through to the file at once, so a run that ends
// early leaves what was written so far, as opening and closing the file for
// each line would; only the opening is saved.
#pragma once

#include <string>
#include <string_view>

namespace tavro::platform {

class AppendFile {
public:
    // Nothing is opened (or created) before the first line.
    explicit AppendFile(std::string dospath) : dospath_(std::move(dospath)) {}
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Text mode, as appendtext: every LF is written as CR LF. False when the
    // file cannot be opened or written.
    bool append(std::string_view text);

private:
    std::string dospath_;
    int fd_ = -1;
    std::string scratch_;
};

}  // namespace tavro::platform
