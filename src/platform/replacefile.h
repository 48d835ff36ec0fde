// A text file rewritten whole without ever being left half-written: the new
// text goes to a file beside it, which then takes its place in one step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform {

class ReplacementFile {
public:
    // Starts the new text of the file at `dospath`. Nothing when the file
    // exists but cannot be opened for writing (a rewrite in place would fail
    // too), or when no new file can be made in its directory.
    static std::optional<ReplacementFile> create(const std::string& dospath);
    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    // Without commit() the file stays as it was and the new text is removed.
    ~ReplacementFile();

    // Text mode: every LF is written as CR LF. False on a write error.
    bool write(std::string_view text);
    // The new text replaces the file; false when it cannot (the file then
    // stays as it was).
    bool commit();

private:
    ReplacementFile(int fd, std::string target, std::string temp);
    void discard();

    int fd_;
    std::string target_;  // host paths
    std::string temp_;
    std::string out_;
};

}  // namespace tavro::platform
