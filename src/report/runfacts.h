// What the report tells of the run as a whole, beside its AKs.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "run/run_context.h"

namespace tavro::report {

struct RunFacts {
    std::vector<std::string> args;  // as given, without the report's own option
    std::time_t started = 0;
    const Settings* set = nullptr;  // in force at the end of the run
    std::string akpattern;
    WorkFiles files;
    bool completed = false;         // the run came to its closing message
    int status = 0;                 // the exit status, as the shell sees it
    std::string stopreason;         // of a run that stopped: the error line it ended on
};

}  // namespace tavro::report
