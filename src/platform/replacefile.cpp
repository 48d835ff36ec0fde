// The host-independent part of a replacement file: its ownership of the
// new file's descriptor, its text-mode writing, its stamp and the order of
// the steps that put it in place.
#include <cerrno>

#include "platform/fdio.h"
#include "platform/replacefile.h"

namespace tavro::platform {

ReplacementFile::ReplacementFile(std::string dospath, int fd, std::string target, std::string temp,
                                 Unfinished unfinished)
    : fd_(fd),
      target_(std::move(target)),
      temp_(std::move(temp)),
      unfinished_(std::move(unfinished)),
      failure_(std::move(dospath), kNoFailure) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : fd_(other.fd_),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      unfinished_(std::move(other.unfinished_)),
      failure_(std::move(other.failure_)) {
    // A moved-from string may still hold text, so the name is cleared outright; the source's
    // destructor must not discard a file that now belongs here.
    other.fd_ = -1;
    other.temp_.clear();
}

ReplacementFile::~ReplacementFile() { discard(); }

// The length is tested first, as the offsets from the end would wrap on a shorter name. The
// shortest form has 13 characters: in ".A.DAT.abc123" the extension starts at 2 and the tag's dot
// is at 6.
bool ReplacementFile::leftover(std::string_view name, bool (*tagchar)(char)) {
    // "." + the file's name + "." + six tag characters.
    if (name.size() < 1 + 5 + 7 || name[0] != '.' || name[name.size() - 7] != '.') return false;
    for (char c : name.substr(name.size() - 6)) {
        if (!tagchar(c)) return false;
    }
    std::string ext(name.substr(name.size() - 11, 4));
    for (char& c : ext) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return ext == ".DAT" || ext == ".BAK" || ext == ".LST";
}

// `why` holds errno by value, so the clean-up in discard() cannot change the reason reported.
bool ReplacementFile::fail(int why, std::string_view step) {
    failure_.why = why;
    failure_.op = step;
    discard();
    return false;
}

bool ReplacementFile::commit() {
    if (!settle() || !take_place()) return false;
    // The new file already has its name here, so the folder's sync has no say in the result.
    sync_folder(folder());
    return true;
}

bool ReplacementFile::write(std::string_view text) {
    if (fd_ < 0) return false;
    if (!writetextmode(fd_, text, out_)) return fail(errno, "write");
    return true;
}

// Works on the open descriptor, so it belongs after the last write(), which would move the time
// again, and before settle().
bool ReplacementFile::stamp(const DosStamp& stamp) {
    if (fd_ < 0) return false;
    if (!setstamp(fd_, stamp)) return fail(errno, "stamp");
    return true;
}

}  // namespace tavro::platform
