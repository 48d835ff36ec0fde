/*
 * Puts a failure into words: a reason, either a positive errno value or one of the program's own
 * codes, becomes text, which follows the file's name.
 */
#include "platform/filefailure.h"

#include <cerrno>

#include "platform/messages.h"

namespace tavro::platform {

// POSIX lets these two values differ, so both are tested.
int readfailure(int err) { return err == EAGAIN || err == EWOULDBLOCK ? kWouldWait : err; }

std::string failuretext(int why) {
    switch (why) {
    case kNoFailure: return _("failed");
    case kLinkRefused: return _("is a symbolic link, which is never written through");
    case kNotRegular: return _("is not a regular file");
    case kTooLarge: return _("is too large");
    case kInUse: return _("is in use by another program");
    case kWouldWait: return _("cannot be read without waiting (a file of the system, not of a user)");
    // A negative code without a case above has no errno text.
    default: return why > 0 ? systemreason(why) : _("failed");
    }
}

std::string Failure::text(StepShown shown) const {
    std::string out(file);
    out += ": ";
    // An unknown step is left out even when asked for, so no stray colon appears.
    if (shown == StepShown::yes && !op.empty()) out.append(op).append(": ");
    return out + failuretext(why);
}

}  // namespace tavro::platform
