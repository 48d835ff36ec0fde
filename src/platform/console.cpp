#include "platform/console.h"

#include <termios.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/env.h"
#include "platform/filefailure.h"
#include "platform/termcode.h"
#include "text/cformat.h"

namespace tavro::platform {

void Console::printf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write(text::vcformat(fmt, args));
    va_end(args);
}

namespace {

std::string errline(std::string_view text) { return std::string("tavro: ").append(text).append("\n"); }

std::string filereason(std::string_view file, int errnum) {
    return std::string(file).append(": ").append(failuretext(errnum));
}

}  // namespace

void Console::warn(std::string_view text) {
    if (quiet()) return;
    writeerr(errline(text));
}

void Console::error(std::string_view text) {
    failed_ = true;
    writeerr(errline(text));
}

void Console::fileerror(std::string_view file, int errnum) { error(filereason(file, errnum)); }

void Console::reason(std::string_view text) { writeerr(errline(text)); }

void Console::reason(std::string_view file, int errnum) { reason(filereason(file, errnum)); }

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
    names_ = HostNames::utf8();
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

int BufferConsole::getkey() {
    if (pos_ >= input_.size()) return -1;
    return static_cast<unsigned char>(input_[pos_++]);
}

std::optional<std::string> BufferConsole::getline() {
    if (pos_ >= input_.size()) return std::nullopt;
    std::size_t end = input_.find('\n', pos_);
    std::string line = input_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
    pos_ = end == std::string::npos ? input_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace tavro::platform
