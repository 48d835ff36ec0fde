#include "platform/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/detail/console.h"
#include "platform/posix/termcode.h"
#include "text/controls.h"

namespace tavro::platform {

// The conversions of a console that shows UTF-8; none for one that shows
// Shift-JIS.
struct StdConsole::Host {
    std::unique_ptr<Cp932ToUtf8> utf8;
    std::unique_ptr<Cp932ToUtf8> utf8err;
    // A terminal shows control bytes as marks; a pipe or a file gets them.
    bool outterminal = false;
    bool errterminal = false;
};



StdConsole::StdConsole() : host_(std::make_unique<Host>()) {
    quiet_ = quietasked();
    const ConsoleCode forced = consolecode();
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    host_->outterminal = terminal;
    host_->errterminal = ::isatty(STDERR_FILENO) == 1;
    const std::string codeset = localecodeset();
    // The host's names are spelt as the locale (or TAVRO_CONSOLE) says,
    // whether or not standard output is a terminal: which files a run finds
    // and how it names them cannot depend on where its output goes. Only
    // the console's own bytes follow the terminal.
    if (consoleutf8(true, forced, codeset)) names_ = HostNames::utf8();
    if (!consoleutf8(terminal, forced, codeset)) return;
    auto conv = std::make_unique<Cp932ToUtf8>();
    if (!conv->ready()) return;
    host_->utf8 = std::move(conv);
    host_->utf8err = std::make_unique<Cp932ToUtf8>();
}

StdConsole::~StdConsole() {
    if (host_->utf8) {
        const std::string rest = host_->utf8->finish();
        std::fwrite(rest.data(), 1, rest.size(), stdout);
    }
    std::fflush(stdout);
}

void StdConsole::put(std::string_view bytes) {
    std::string marked;
    if (host_->outterminal && text::hascontrols(bytes)) {
        marked = text::visiblecontrols(bytes);
        bytes = marked;
    }
    if (host_->utf8) {
        const std::string shown = host_->utf8->convert(bytes);
        if (std::fwrite(shown.data(), 1, shown.size(), stdout) != shown.size()) outputfailed(errno);
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) outputfailed(errno);
}

// Standard output goes first, so that the lines keep their order on a
// terminal that shows both.
void StdConsole::writeerr(std::string_view line) {
    flush();
    const std::string marked = host_->errterminal ? text::visiblecontrols(line) : std::string(line);
    std::string shown = host_->utf8err ? host_->utf8err->convert(marked) + host_->utf8err->finish() : marked;
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fflush(stderr);
}

// A lead byte held for its trail stays held: the next write completes it.
void StdConsole::flush() {
    if (std::fflush(stdout) != 0) outputfailed(errno);
}

int StdConsole::takekey() {
    flush();
    unsigned char c = 0;
    if (::isatty(STDIN_FILENO)) {
        termios saved;
        if (::tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios raw = saved;
            raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
            ssize_t n = ::read(STDIN_FILENO, &c, 1);
            ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
            return n == 1 ? c : -1;
        }
    }
    return ::read(STDIN_FILENO, &c, 1) == 1 ? c : -1;
}

std::optional<std::string> StdConsole::takeline() {
    flush();
    // Byte by byte, so that nothing after the line is taken from the input.
    std::string line;
    unsigned char c = 0;
    bool any = false;
    while (::read(STDIN_FILENO, &c, 1) == 1) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!any) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (host_->utf8) return utf8tocp932(line);
    return line;
}

}  // namespace tavro::platform
