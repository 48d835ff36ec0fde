#include "platform/filefailure.h"

#include <cerrno>
#include <cstring>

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

std::string Failure::text() const {
    std::string out(file);
    out += ": ";
    if (!op.empty()) out.append(op).append(": ");
    return out + failuretext(why);
}

}  // namespace tavro::platform
