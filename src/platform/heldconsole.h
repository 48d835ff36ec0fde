// A console that holds what is written to it, for work done on another
// thread whose output is put out later, in its turn. It has no keyboard and
// no standard error of its own: a key or line asked for, or a "tavro: " line,
// marks the work as one to be done again where the real console is.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace tavro::platform {

class HeldConsole : public Console {
public:
    explicit HeldConsole(const HostNames& names) { names_ = names; }

    void flush() override {}

    // What was written since the last clear().
    const std::string& held() const { return held_; }
    // Whether something was asked of it that only the real console can do.
    bool strayed() const { return strayed_; }
    void clear() {
        held_.clear();
        strayed_ = false;
    }

protected:
    void put(std::string_view bytes) override { held_.append(bytes); }
    int takekey() override;
    std::optional<std::string> takeline() override;
    void writeerr(std::string_view line) override;

private:
    std::string held_;
    bool strayed_ = false;
};

}  // namespace tavro::platform
