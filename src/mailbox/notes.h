// Warnings about one message of a mailbox, each naming the mail file and
// the message.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace tavro::mailbox {

class Notes {
public:
    // `message`: how the user finds the message ("message 3 <id@host>",
    // or a Maildir file's name, then its sender and date when it has them).
    Notes(platform::Console& con, std::string_view file, std::string message)
        : con_(con), prefix_(std::string(file) + ": " + std::move(message) + ": ") {}

    void warn(std::string_view what) { con_.warn(prefix_ + std::string(what)); }
    // Something of the message lost: said whatever TAVRO_QUIET says, and
    // the run ends with status 1.
    void error(std::string_view what) { con_.error(prefix_ + std::string(what)); }

private:
    platform::Console& con_;
    std::string prefix_;
};

}  // namespace tavro::mailbox
