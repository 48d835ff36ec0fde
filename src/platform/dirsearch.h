// Directory search by DOS wildcard pattern (findfirst/findnext).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hostnames.h"

namespace tavro::platform {

struct FoundFile {
    std::string name;      // upper-cased, as DOS returns it, spelt as the program spells names
    std::string realname;  // the name on the host, kept for opening
};

// The files one search found, in order. A directory may hold a great many
// AK files, so the names are held in one buffer, each real name only where
// it differs from the upper-cased one; a FoundFile is made as it is read.
class FoundFiles {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = FoundFile;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = FoundFile;

        iterator() = default;
        FoundFile operator*() const { return (*files_)[index_]; }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++index_;
            return old;
        }
        bool operator==(const iterator& other) const { return index_ == other.index_; }

    private:
        friend class FoundFiles;
        iterator(const FoundFiles* files, std::size_t index) : files_(files), index_(index) {}
        const FoundFiles* files_ = nullptr;
        std::size_t index_ = 0;
    };

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, starts_.size()); }
    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    FoundFile operator[](std::size_t i) const;
    // The host path of file i: the searched directory and its real name,
    // to open it without mapping its name again. The directory is given
    // with its separator ("" for the current one).
    std::string hostpath(std::size_t i) const;
    void sethostdir(std::string hostdir) { hostdir_ = std::move(hostdir); }

    // Why the folder could not be read, or read to its end (an errno
    // value; 0 when it was read whole or is not there at all): the files
    // found are then those read before the failure.
    int failure() const { return failure_; }
    void setfailure(int err) { failure_ = err; }

    // Adds a file by its name on the host (at most 255 bytes) and that name
    // as the program spells it (the same bytes where the host's names are
    // the program's); sortandmerge() then puts the files added in order, and
    // only then are they there to read.
    void add(std::string_view realname, std::string_view dosname);
    void add(std::string_view realname) { add(realname, realname); }
    // The same with the program's spelling already upper-cased.
    void addupper(std::string_view realname, std::string_view upper);
    // Into byte order of the upper-cased names; of names that differ only in
    // case the first in byte order of the real names is kept.
    void sortandmerge();

private:
    std::string_view name(uint32_t start) const;
    std::string_view realname(uint32_t start) const;

    // The names in pieces of 64 KB, so that the buffer grows without being
    // copied. Per file: the upper-cased name's length, the real name's
    // length (0 when it is the upper-cased name itself), the upper-cased
    // name, the real name. A file's start is its piece's number times 64 KB
    // plus its place there.
    std::vector<std::string> pieces_;
    std::size_t added_ = 0;
    std::vector<uint32_t> starts_;
    std::string hostdir_;
    int failure_ = 0;
};

// The regular files (no directories, no names beginning with ".") of the
// pattern's directory whose names match the pattern's last component, with
// DOS 8.3 rules, case-insensitively: name and extension are matched apart,
// "*" fills the rest of its part, "?" matches one character or none at the
// end of its part. Returned in byte order of the upper-cased names. The
// host's names are matched and returned as `names` gives them to the
// program; a name without a Shift-JIS spelling keeps its bytes. A folder
// that is not there holds no file; one that is there but cannot be read
// says so in failure().
FoundFiles findfiles(std::string_view dospattern, const HostNames& names);

// The matching rule alone, on one file name.
bool dosmatch(std::string_view pattern, std::string_view name);
// The same for a pattern and a name already upper-cased.
bool dosmatchupper(std::string_view upat, std::string_view uname);

}  // namespace tavro::platform
