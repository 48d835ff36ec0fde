// The console's host-independent part: formatted output, the lines on
// standard error, and the in-memory console of the tests.
#include "platform/console.h"

#include <cstdarg>

#include "platform/detail/console.h"
#include "platform/env.h"
#include "platform/filefailure.h"
#include "platform/messages.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro::platform {

// Case is ignored; an empty or unknown value falls back to the host's own code.
ConsoleCode consolecode(std::string_view value) {
    const std::string code = text::upperbytes(value);
    if (code == "SJIS") return ConsoleCode::sjis;
    if (code == "UTF-8" || code == "UTF8") return ConsoleCode::utf8;
    return ConsoleCode::host;
}

ConsoleCode consolecode() { return consolecode(getenv("TAVRO_CONSOLE")); }

bool quietasked() { return getenv("TAVRO_QUIET") == "1"; }

void Console::printf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write(text::vcformat(fmt, args));
    va_end(args);
}

namespace {

std::string errline(std::string_view text) { return std::string("tavro: ").append(text).append("\n"); }

}  // namespace

void Console::write(std::string_view bytes) {
    if (holding_) {
        // Bytes that follow bytes join the last item; a warning, error or reason in between starts
        // a new one, which keeps the order of output and messages for the replay.
        if (!held_.empty() && held_.back().kind == Held::bytes) {
            held_.back().text.append(bytes);
        } else {
            held_.push_back({Held::bytes, std::string(bytes)});
        }
        return;
    }
    put(bytes);
}

int Console::getkey() {
    // The catch-up runs before the wait for input, while output is still being held; getline does
    // the same.
    if (holding_) catchup_();
    return takekey();
}

std::optional<std::string> Console::getline() {
    if (holding_) catchup_();
    return takeline();
}

void Console::hold(std::function<void()> catchup) {
    holding_ = true;
    catchup_ = std::move(catchup);
}

void Console::unhold(const std::function<void()>& first) {
    if (!holding_) return;
    // Cleared before anything is replayed, since put aside, the calls below would otherwise queue
    // their text again. What `first` prints comes ahead of the held items.
    holding_ = false;
    catchup_ = nullptr;
    if (first) first();
    // Moved out first, so the loop walks a list of its own even if a replayed call comes to hold
    // output again.
    std::vector<HeldItem> held = std::move(held_);
    held_.clear();
    for (const HeldItem& item : held) {
        switch (item.kind) {
            case Held::bytes: put(item.text); break;
            case Held::warning: warn(item.text); break;
            case Held::error: error(item.text); break;
            case Held::reason: reason(item.text); break;
        }
    }
}

void Console::warn(std::string_view text) {
    // Tested ahead of holding, so a quiet console does not even queue the warning.
    if (quiet()) return;
    if (holding_) {
        held_.push_back({Held::warning, std::string(text)});
        return;
    }
    writeerr(errline(text));
}

void Console::error(std::string_view text) {
    // A held error leaves the failed flag, the last error and the line count alone; they change
    // once, when unhold() replays it.
    if (holding_) {
        held_.push_back({Held::error, std::string(text)});
        return;
    }
    failed_ = true;
    lasterror_ = text;
    ++errorlines_;
    writeerr(errline(text));
}

void Console::fileerror(const Failure& failure, std::string_view consequence) {
    if (consequence.empty()) return error(failure.text());
    error(text::cformat(_("%s; %s"), failure.text().c_str(), std::string(consequence).c_str()));
}

void StdConsole::outputfailed(int err) {
    if (outfailed_) return;
    // Set before error() is called, so a further failure while the message goes out returns at
    // once and the loss is told a single time.
    outfailed_ = true;
    error(text::cformat(_("standard output: %s; what the run printed is incomplete"), failuretext(err).c_str()));
}

void Console::reason(std::string_view text) {
    if (holding_) {
        held_.push_back({Held::reason, std::string(text)});
        return;
    }
    // Unlike error(), this does not mark the run as failed, and its lines have their own count.
    lasterror_ = text;
    ++reasonlines_;
    writeerr(errline(text));
}

void Console::reason(const Failure& failure) { reason(failure.text()); }

int BufferConsole::takekey() {
    if (pos_ >= input_.size()) return -1;
    // Through unsigned char, a byte such as 0x82 comes back as 130 and cannot be mistaken for the
    // -1 that means the end of input.
    return static_cast<unsigned char>(input_[pos_++]);
}

std::optional<std::string> BufferConsole::takeline() {
    if (pos_ >= input_.size()) return std::nullopt;
    std::size_t end = input_.find('\n', pos_);
    // A last line without LF is still returned whole. "Y\r\n" and "Y" both give "Y", and an empty
    // line gives an empty string, which differs from the nullopt at the end.
    std::string line = input_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
    pos_ = end == std::string::npos ? input_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace tavro::platform
