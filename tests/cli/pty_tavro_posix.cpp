#include "cli/pty_tavro.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/run_tavro.h"

namespace tavro::test {

Terminal::Terminal(const std::string& dir, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env) {
    std::vector<std::string> envtext = tavroenvironment(env);
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) exectavro(dir, args, envtext);
}

Terminal::~Terminal() {
    if (master_ >= 0) ::close(master_);
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool Terminal::waitfor(const std::string& text) {
    while (screen_.find(text) == std::string::npos) {
        if (readsome() != Read::more) return false;
    }
    return true;
}

bool Terminal::waitforcleared(tcflag_t flags) {
    // A bound against a program that never gets there, not a measurement.
    for (int tries = 0; tries < 20000; ++tries) {
        termios t{};
        if (::tcgetattr(master_, &t) != 0) return false;
        if (!(t.c_lflag & flags)) return true;
        ::usleep(1000);
    }
    return false;
}

bool Terminal::type(const std::string& keys) {
    return ::write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

int Terminal::finish() {
    if (!started()) return status_;
    Read r;
    while ((r = readsome()) == Read::more) {
    }
    // A program that shows nothing more but has not closed the terminal
    // hangs: it is ended rather than waited for.
    if (r == Read::silent) ::kill(pid_, SIGKILL);
    int w = 0;
    ::waitpid(pid_, &w, 0);
    status_ = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
    return status_;
}

Terminal::Read Terminal::readsome() {
    // A guard against a program that hangs, not a measurement.
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) return Read::silent;
    char buf[4096];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return Read::closed;  // EIO once the program has closed the terminal
    screen_.append(buf, static_cast<std::size_t>(n));
    return Read::more;
}

}  // namespace tavro::test
