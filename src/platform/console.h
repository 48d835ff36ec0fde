// The console: everything the program prints, and the keys and lines it reads.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filefailure.h"
#include "platform/hostnames.h"
#include "text/cformat.h"

namespace tavro::platform {

class Console {
public:
    virtual ~Console() = default;
    void write(std::string_view bytes);
    // One key without echo; -1 at the end of input.
    int getkey();
    // One typed line without its LF (and a CR before it); nothing at the end
    // of input.
    std::optional<std::string> getline();
    virtual void flush() = 0;

    void printf(const char* fmt, ...) TAVRO_PRINTF_FORMAT(2, 3);

    // Lines on standard error, each "tavro: " and the text (Shift-JIS, as
    // every text of the program): what the DOS program never printed.
    // Standard output never sees them. A warning changes nothing and is
    // silenced by TAVRO_QUIET=1; an error is always shown and marks the run
    // as one that could not do all it would otherwise report as done.
    void warn(std::string_view text);
    void error(std::string_view text);
    // The one way a failed file is said: "tavro: FILE: reason", the reason
    // strerror's (or the program's own, filefailure.h), and then "; " and
    // `consequence` when it is not empty, as an error of the run.
    void fileerror(const Failure& failure, std::string_view consequence = {});
    // The reason of a failure that the program's own message has told and
    // whose exit status it gives: an error line that leaves the status as
    // it is.
    void reason(std::string_view text);
    void reason(const Failure& failure);
    bool failed() const { return failed_; }
    // The text of the last error (or reason) line, for a run that stops on
    // it to tell why.
    const std::string& lasterror() const { return lasterror_; }
    // How many error and reason lines have been said, so that a console
    // that holds lines can tell each kind from a warning.
    std::size_t errorlines() const { return errorlines_; }
    std::size_t reasonlines() const { return reasonlines_; }

    // How the host spells names: UTF-8 exactly where the console shows
    // UTF-8, as the user's system then does.
    const HostNames& names() const { return names_; }

    // Holding, while work whose own lines come first goes on beside the
    // run (the reading of a mailbox): what is printed and said is held in
    // its order, and put out when the holding ends, as if printed and said
    // then. A key or a line asked for ends it first, through `catchup`.
    void hold(std::function<void()> catchup);
    // The end of the holding: what `first` says comes before what was held.
    void unhold(const std::function<void()>& first = {});
    bool holding() const { return holding_; }

protected:
    // The bytes of write(), a key and a line, at the host.
    virtual void put(std::string_view bytes) = 0;
    virtual int takekey() = 0;
    virtual std::optional<std::string> takeline() = 0;
    // One whole line, "tavro: " to the line feed.
    virtual void writeerr(std::string_view line) = 0;
    virtual bool quiet() const { return false; }

    HostNames names_;

private:
    enum class Held { bytes, warning, error, reason };
    struct HeldItem {
        Held kind;
        std::string text;
    };

    bool holding_ = false;
    std::function<void()> catchup_;
    std::vector<HeldItem> held_;
    bool failed_ = false;
    std::string lasterror_;
    std::size_t errorlines_ = 0;
    std::size_t reasonlines_ = 0;
};

// The process's standard input and output. Output is flushed before any key
// or line is read, and when the console goes away.
//
// The bytes are Shift-JIS; pipes and files get them as they are. Only a
// console that shows UTF-8 (a terminal in a UTF-8 locale, or
// TAVRO_CONSOLE=utf-8) gets the output converted to UTF-8 and typed lines
// converted back; a Windows console gets the text as UTF-16 and gives typed
// lines back as Shift-JIS. Single keys are taken as they come.
class StdConsole : public Console {
public:
    StdConsole();
    ~StdConsole() override;
    StdConsole(const StdConsole&) = delete;
    StdConsole& operator=(const StdConsole&) = delete;

    void flush() override;

protected:
    void put(std::string_view bytes) override;
    int takekey() override;
    std::optional<std::string> takeline() override;
    void writeerr(std::string_view line) override;
    bool quiet() const override { return quiet_; }

private:
    // Standard output that could not be written (a full disk, a closed
    // pipe's end) is an error of the run, said once on standard error.
    void outputfailed(int err);

    // The host's side of the console: its conversions and handles.
    struct Host;
    std::unique_ptr<Host> host_;
    bool quiet_ = false;
    bool outfailed_ = false;
};

// An in-memory console for running the program's logic in tests.
class BufferConsole : public Console {
public:
    explicit BufferConsole(std::string input = {}, bool quiet = false)
        : input_(std::move(input)), quiet_(quiet) {}
    void flush() override {}
    const std::string& output() const { return output_; }
    // What went to standard error, the "tavro: " lines as they were written.
    const std::string& errors() const { return errors_; }
    // Host names as a console of a UTF-8 system has them.
    void usenames(const HostNames& names) { names_ = names; }

protected:
    void put(std::string_view bytes) override { output_.append(bytes); }
    int takekey() override;
    std::optional<std::string> takeline() override;
    void writeerr(std::string_view line) override { errors_.append(line); }
    bool quiet() const override { return quiet_; }

private:
    std::string input_;
    bool quiet_ = false;
    std::string errors_;
    std::size_t pos_ = 0;
    std::string output_;
};

}  // namespace tavro::platform
