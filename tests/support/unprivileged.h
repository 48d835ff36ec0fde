// Test helper: while it lives, the process works as an unprivileged user
// when it runs as root, so that a file's permissions bind it as they bind
// any user (root's own override of them is gone with the effective uid).
#pragma once

#include <string>

#include "support/tempdir.h"

namespace tavro::test {

class Unprivileged {
public:
    // `dir` becomes the user's, so that the test makes its files as that
    // user. Nothing changes when the process is not root.
    explicit Unprivileged(const TempDir& dir);
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // False when root could not give up its rights; why() says what failed.
    explicit operator bool() const { return why_.empty(); }
    const std::string& why() const { return why_; }

private:
    bool dropped_ = false;
    std::string why_;
};

}  // namespace tavro::test
