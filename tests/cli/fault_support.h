// Shared pieces of the tests that make things go wrong under the program:
// the fault injector's environment, the files of a folder as a whole, and
// runs started side by side.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace tavro::test {

// The environment that loads the fault injector (tests/faultshim) into the
// program: the `at`-th counted call is struck with `action` ("fail", "full"
// or "kill"); `at` 0 only counts, into `countfile` when it is given.
std::map<std::string, std::string> faultenv(long at, const std::string& action, const std::string& countfile = {});

// Every file under `dir` by its path relative to it ("DOWN/AK.DAT"), with its
// bytes; folders themselves are left out, FIFOs and links show as
// "<fifo>" and "<link to TARGET>".
std::map<std::string, std::string> snapshot(const std::string& dir);

// The names of `snapshot` that begin with "." in their own folder: what a
// save killed half-way may leave.
bool hidden(const std::string& relative);

// The file's modification time, seconds since the epoch (0 when missing).
long mtimeofpath(const std::string& path);

// A run of the program started in `dir` and not yet waited for; its
// standard error is read through `err`, its standard output is dropped.
struct Started {
    pid_t pid = -1;
    int err = -1;
};
Started starttavro(const std::string& dir, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {});
// Reads standard error to its end and waits: the exit status as the shell
// sees it; `*peakkb` takes the most memory the run held (resident, in KB).
int finish(Started& run, std::string* err = nullptr, long* peakkb = nullptr);
// One line of standard error, read as it comes (the program is still
// running).
std::string errline(Started& run);

// The calls the injector logged to TAVRO_FAULT_LOG at `path`, in order:
// each its kind and names ("rename", FROM, TO).
struct LoggedCall {
    std::string what, one, two;
};
std::vector<LoggedCall> loggedcalls(const std::string& path);

// A run of the program held in the middle (the injector's "pause"): the
// FIFO it stops on, made in a folder of its own.
class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
    // The injector's environment: stop after the `at`-th counted call of
    // the kinds in `calls` ("write", "write,rename", ...).
    std::map<std::string, std::string> env(long at, const std::string& calls) const;
    // Waits until `run` has stopped: true, or false when it ended first.
    bool reached(Started& run);
    // Lets the stopped run go on.
    void letgo();

private:
    std::string dir_;
    std::string fifo_;
};

}  // namespace tavro::test
