// Test helpers: a scratch directory that is removed afterwards, and byte-exact
// file reading and writing.
#pragma once

#include <string>
#include <string_view>

namespace tavro::test {

// A fresh directory under the system's temporary directory. With
// `enter`, the process works in it until the object goes away.
class TempDir {
public:
    explicit TempDir(bool enter = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(std::string_view name) const;

private:
    std::string path_;
    std::string previous_;  // working directory before entering
};

void writebytes(const std::string& path, std::string_view bytes);
std::string readbytes(const std::string& path);  // empty when missing
bool exists(const std::string& path);

// "a\nb\n" -> "a\r\nb\r\n": what a text file written by the program holds.
std::string crlf(std::string_view text);

}  // namespace tavro::test
