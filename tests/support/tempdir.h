// Test helpers: a scratch directory that is removed afterwards, and (from
// bytefile.h) byte-exact file reading and writing.
#pragma once

#include <string>
#include <string_view>

#include "support/bytefile.h"
#include "support/hostfs.h"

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

}  // namespace tavro::test
