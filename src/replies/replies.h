// The replies to the players of a mail run (--replies DIR): one message per
// AK the run dealt with, DIR\NNNN-ID.eml in the order of the mail, and
// all.mbox beside them holding the same messages for a mail client's import.
#pragma once

#include <string>

#include "replies/collector.h"
#include "run/run_context.h"

namespace tavro::replies {

// What the options asked for, made ready before the run does any work: the
// organiser's address (--from, else TAVRO_FROM) and the template. Ends the
// program with status 1, after an error that says why, when no address is
// given, when it is none a reply can be sent from, when the template
// cannot be used, or when this build writes no replies. Nothing to do when
// no replies were asked for.
struct Request {
    std::string dir;
    std::string from;
    std::string templ;  // CP932
    bool utf8 = false;
};
Request prepare(RunContext& ctx);

// The replies of the run's AKs; each file replaced whole. A file that
// cannot be written is an error naming it and why (the run then ends with
// status 1). The summary goes to standard error.
void writereplies(RunContext& ctx, const Request& request, const Collector& collector);

}  // namespace tavro::replies
