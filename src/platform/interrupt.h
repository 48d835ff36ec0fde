// Files that must not outlive a run that is stopped from outside (Ctrl+C,
// a closed console window, SIGINT, SIGTERM, SIGHUP): the new texts not yet
// in their places, the work file in TEMP, and the list file still being
// written. Each such file's host name is kept in a table for as long as
// the file is unfinished; when the run is stopped, the files of the table
// are removed and the run ends as the stop asks (on POSIX the signal is
// raised again, so the shell sees it; on Windows the status is 130).
// Files already in their places are never touched.
//
// The table is the one piece of the program's state that is not in the
// run's context: a signal handler can reach nothing else. It is built so
// that a signal handler only reads it: names are written whole before they
// are published and taken out before they are freed, in blocks that are
// never freed, and the handler calls nothing but unlink. On Windows the
// handler runs on a thread of its own, and takes the table's lock.
#pragma once

#include <string>
#include <string_view>

#include "platform/hostnames.h"

namespace tavro::platform {

// Installs the handlers; called once, first thing in main. A signal that
// the run was started with ignored (nohup, a background job) stays ignored.
void catchinterrupts();

// For threads other than the main one: the stops are left to the main
// thread, the only one that adds names to the table.
void leaveinterruptstomain();

class Unfinished {
public:
    Unfinished() = default;
    // `hostname`: the file's name as the host's calls take it (UTF-8 on
    // Windows, where it becomes UTF-16 for the call).
    explicit Unfinished(std::string_view hostname);
    // The file at the DOS path `dospath`, spelt on the host as `names`
    // spells it.
    static Unfinished ofdospath(const std::string& dospath, const HostNames& names);
    Unfinished(Unfinished&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }
    Unfinished& operator=(Unfinished&& other) noexcept;
    Unfinished(const Unfinished&) = delete;
    Unfinished& operator=(const Unfinished&) = delete;
    // The file is finished (or gone): a stop no longer removes it.
    ~Unfinished() { finished(); }
    void finished();

private:
    long slot_ = -1;
};

// For the host's handlers: `remove` called with every name in the table as
// it stands. Touches nothing but the table. A handler that runs on a thread
// of its own beside the main one (Windows) passes Hold::lock: the names are
// then held against changes until the process ends, which such a handler
// brings about while they are held. A signal handler on the main thread
// must not (Hold::none): it may have interrupted a holder.
enum class Hold { none, lock };
void eachunfinished(void (*remove)(const char* hostname), Hold hold);

}  // namespace tavro::platform
