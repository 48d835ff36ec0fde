// Runs the built program on a pseudo-terminal, as a user at a terminal meets
// it: the terminal is its standard input, output and error, what it shows is
// read back, and keys are typed once the program is ready for them.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <map>
#include <string>
#include <vector>

namespace tavro::test {

class Terminal {
public:
    // Starts the program in `dir` with `args`, in the environment runtavro
    // gives it (`env`, TZ=UTC, the sanitizer settings).
    Terminal(const std::string& dir, const std::vector<std::string>& args,
             const std::map<std::string, std::string>& env = {});
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool started() const { return pid_ > 0; }

    // Reads what the terminal shows until `text` has appeared; false when
    // the program ends first (or shows nothing for a long while).
    bool waitfor(const std::string& text);

    // Waits until the program has cleared `flags` in the terminal's local
    // modes: ICANON once it reads keys one at a time, ECHO once it reads
    // them unseen. Keys typed before that would be taken as a line, or
    // echoed.
    bool waitforcleared(tcflag_t flags);

    // Types `keys`; false when they could not all be written.
    bool type(const std::string& keys);

    // Reads everything until the program ends; its exit status (128 plus
    // the signal when it was killed, as one that hangs is).
    int finish();

    const std::string& screen() const { return screen_; }

private:
    enum class Read { more, closed, silent };
    Read readsome();

    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
    std::string screen_;
};

}  // namespace tavro::test
