#include "platform/filefailure.h"

#include <cerrno>
#include <cstring>

#include "platform/console.h"

namespace tavro::platform {

int readfailure(int err) { return err == EAGAIN || err == EWOULDBLOCK ? kWouldWait : err; }

std::string failuretext(int why) {
    switch (why) {
    case kNoFailure: return "failed";
    case kLinkRefused: return "is a symbolic link, which is never written through";
    case kNotRegular: return "is not a regular file";
    case kTooLarge: return "is too large";
    case kInUse: return "is in use by another program";
    case kWouldWait: return "cannot be read without waiting (a file of the system, not of a user)";
    default: return why > 0 ? std::strerror(why) : "failed";
    }
}

void fileerror(Console& con, std::string_view file, int why, std::string_view consequence) {
    std::string text(file);
    text += ": ";
    text += failuretext(why);
    if (!consequence.empty()) {
        text += "; ";
        text += consequence;
    }
    con.error(text);
}

}  // namespace tavro::platform
