#include "platform/console.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "platform/env.h"
#include "platform/termcode.h"

namespace tavro::platform {

StdConsole::StdConsole() {
    quiet_ = getenv("TAVRO_QUIET") == "1";
    const std::string forced = getenv("TAVRO_CONSOLE");
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    // The locale is asked only when it can matter.
    if (!consoleutf8(terminal, forced, terminal ? localecodeset() : std::string())) return;
    auto conv = std::make_unique<Cp932ToUtf8>();
    if (!conv->ready()) return;
    utf8_ = std::move(conv);
    utf8err_ = std::make_unique<Cp932ToUtf8>();
}

StdConsole::~StdConsole() {
    if (utf8_) {
        const std::string rest = utf8_->finish();
        std::fwrite(rest.data(), 1, rest.size(), stdout);
    }
    std::fflush(stdout);
}

void StdConsole::write(std::string_view bytes) {
    if (utf8_) {
        const std::string shown = utf8_->convert(bytes);
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// Standard output goes first, so that the lines keep their order on a
// terminal that shows both.
void StdConsole::writeerr(std::string_view line) {
    flush();
    std::string shown = utf8err_ ? utf8err_->convert(line) + utf8err_->finish() : std::string(line);
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fflush(stderr);
}

// A lead byte held for its trail stays held: the next write completes it.
void StdConsole::flush() { std::fflush(stdout); }

int StdConsole::getkey() {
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

std::optional<std::string> StdConsole::getline() {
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
    if (utf8_) return utf8tocp932(line);
    return line;
}

}  // namespace tavro::platform
