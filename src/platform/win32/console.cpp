#include "platform/console.h"

#include <conio.h>

#include "platform/detail/console.h"
#include "platform/unicode.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/handle.h"
#include "text/controls.h"
#include "text/sjis.h"

namespace tavro::platform {

namespace {

// Output is gathered and written in pieces of about this size.
constexpr std::size_t kPiece = 4096;

bool isconsole(HANDLE h) {
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && h != nullptr && ::GetConsoleMode(h, &mode) != 0;
}

enum class Shown { sjis, utf16, utf8 };
// What TAVRO_CONSOLE asks for, if anything.
enum class Forced { none, sjis, utf8 };

// One output stream: a console gets UTF-16 through WriteConsoleW, whatever
// its code page; a pipe or a file the Shift-JIS bytes as they are, or
// UTF-8 when TAVRO_CONSOLE asks for it. TAVRO_CONSOLE=sjis gives even a
// console the bytes, for it to show in its own code page.
class Stream {
public:
    Stream(DWORD which, Forced forced) : h_(::GetStdHandle(which)) {
        if (forced == Forced::sjis) {
            shown_ = Shown::sjis;
        } else if (isconsole(h_)) {
            shown_ = Shown::utf16;
        } else {
            shown_ = forced == Forced::utf8 ? Shown::utf8 : Shown::sjis;
        }
    }

    void write(std::string_view bytes) {
        // A console shows control bytes as marks; a pipe or a file gets them.
        if (shown_ == Shown::utf16 && text::hascontrols(bytes)) {
            pending_.append(text::visiblecontrols(bytes));
        } else {
            pending_.append(bytes);
        }
        if (pending_.size() >= kPiece) flush();
    }

    // False once a write has failed; `error()` says why.
    bool flush() {
        if (pending_.empty()) return ok_;
        send(pending_, &held_);
        pending_.clear();
        return ok_;
    }
    DWORD error() const { return error_; }

    // The end of the output: a lead byte that no trail byte completed is
    // shown as no character.
    void finish() {
        flush();
        if (held_.empty()) return;
        const std::string rest = std::move(held_);
        held_.clear();
        send(rest, nullptr);
    }

private:
    // `held` carries a character cut between two writes over to the next.
    void send(std::string_view bytes, std::string* held) {
        if (h_ == INVALID_HANDLE_VALUE || h_ == nullptr) return;
        if (shown_ == Shown::sjis) {
            failed(win32::writeall(h_, bytes));
            return;
        }
        const std::wstring wide = win32::towide(bytes, held);
        if (shown_ == Shown::utf8) {
            failed(win32::writeall(h_, win32::hostutf8(wide)));
            return;
        }
        for (std::size_t done = 0; done < wide.size();) {
            DWORD n = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
            if (!::WriteConsoleW(h_, wide.data() + done, chunk, &n, nullptr) || n == 0) return;
            done += n;
        }
    }

    void failed(bool written) {
        if (written || !ok_) return;
        ok_ = false;
        error_ = ::GetLastError();
    }

    HANDLE h_;
    Shown shown_ = Shown::sjis;
    std::string pending_;
    std::string held_;
    bool ok_ = true;
    DWORD error_ = 0;
};

// The console hands over one typed line at a time, in UTF-16; Ctrl-Z at its
// start is the console's end of input.
std::optional<std::string> typedline(HANDLE in) {
    std::wstring typed;
    wchar_t buf[256];
    DWORD n = 0;
    while (typed.empty() || typed.back() != L'\n') {
        if (!::ReadConsoleW(in, buf, 256, &n, nullptr) || n == 0) break;
        typed.append(buf, n);
    }
    if (typed.empty() || typed[0] == L'\x1A') return std::nullopt;
    if (typed.back() == L'\n') typed.pop_back();
    return win32::fromwidelossy(typed);
}

// Byte by byte, so that nothing after the line is taken from the input.
std::optional<std::string> pipedline(HANDLE in) {
    std::string line;
    unsigned char c = 0;
    DWORD n = 0;
    bool any = false;
    while (::ReadFile(in, &c, 1, &n, nullptr) && n == 1) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!any) return std::nullopt;
    return line;
}

Forced forced() {
    switch (consolecode()) {
    case ConsoleCode::sjis: return Forced::sjis;
    case ConsoleCode::utf8: return Forced::utf8;
    case ConsoleCode::host: break;
    }
    return Forced::none;
}

}  // namespace

struct StdConsole::Host {
    Host() : out(STD_OUTPUT_HANDLE, forced()), err(STD_ERROR_HANDLE, forced()) {}
    Stream out;
    Stream err;
    // TAVRO_CONSOLE=utf-8: lines from a pipe or a file come in UTF-8 too.
    bool utf8in = forced() == Forced::utf8;
};

StdConsole::StdConsole() : host_(std::make_unique<Host>()) { quiet_ = quietasked(); }

StdConsole::~StdConsole() { host_->out.finish(); }

void StdConsole::put(std::string_view bytes) { host_->out.write(bytes); }

// Standard output goes first, so that the lines keep their order on a
// console that shows both.
void StdConsole::writeerr(std::string_view line) {
    flush();
    host_->err.write(line);
    host_->err.finish();
}

void StdConsole::flush() {
    if (!host_->out.flush()) outputfailed(win32::errnoof(host_->out.error()));
}

// At a console, one key as DOS's getch took it, without echo; from a pipe
// or a file, one byte.
int StdConsole::takekey() {
    flush();
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    if (isconsole(in)) return ::_getch() & 0xFF;
    unsigned char c = 0;
    DWORD n = 0;
    return ::ReadFile(in, &c, 1, &n, nullptr) && n == 1 ? c : -1;
}

std::optional<std::string> StdConsole::takeline() {
    flush();
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    const bool console = isconsole(in);
    std::optional<std::string> line = console ? typedline(in) : pipedline(in);
    if (!line) return std::nullopt;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    if (!console && host_->utf8in) return utf8tocp932(*line);
    return line;
}

}  // namespace tavro::platform
