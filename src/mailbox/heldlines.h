// The lines one message's reading says on standard error, held while it is
// read on a thread of its own and said on the run's console in the
// message's turn, each a warning or an error as it was said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tavro::mailbox {

class HeldLines : public platform::Console {
public:
    explicit HeldLines(const platform::HostNames& names) { names_ = names; }

    void flush() override {}

    bool empty() const { return lines_.empty(); }
    // Says the held lines on `con`, in their order.
    void sayon(platform::Console& con) const;

protected:
    void put(std::string_view /*bytes*/) override {}
    int takekey() override { return -1; }
    std::optional<std::string> takeline() override { return std::nullopt; }
    void writeerr(std::string_view line) override;

private:
    enum class Kind { warning, error, reason };
    struct Line {
        Kind kind;
        std::string text;  // without "tavro: " and the line feed
    };
    std::vector<Line> lines_;
    // The console's counts of error and reason lines at the line before:
    // the line that changes one is of that kind, else a warning.
    std::size_t errors_ = 0;
    std::size_t reasons_ = 0;
};

}  // namespace tavro::mailbox
