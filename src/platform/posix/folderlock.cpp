#include "platform/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/detail/folderlock.h"
#include "platform/hostpath.h"
#include "platform/messages.h"
#include "text/cformat.h"

namespace tavro::platform {

void FolderLocks::acquire(const Waiting& waiting, const std::function<void(const std::string&, int)>& notlocked) {
    std::vector<Held> open;
    for (const std::string& name : folders_) {
        const std::string host = name.empty() || name == "." ? std::string(".") : hostpath(name, names_);
        int fd = ::open(host.empty() ? "." : host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT && errno != ENOTDIR) notlocked(name, errno);
            continue;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            notlocked(name, errno);
            ::close(fd);
            continue;
        }
        Held h{name, fd, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
        auto same = [&](const Held& o) { return o.dev == h.dev && o.ino == h.ino; };
        if (std::any_of(open.begin(), open.end(), same) || std::any_of(held_.begin(), held_.end(), same)) {
            ::close(fd);
            continue;
        }
        open.push_back(h);
    }
    folders_.clear();
    lockall(std::move(open), waiting, notlocked);
}

Lock takelock(int fd, bool wait) {
    int r;
    do {
        r = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (r != 0 && wait && errno == EINTR);
    // Only a call that does not wait can answer busy; a waiting one starts again after a signal.
    if (r == 0) return Lock::taken;
    return !wait && errno == EWOULDBLOCK ? Lock::busy : Lock::failed;
}

// Closing the folder's descriptor gives its lock back.
void closelock(int fd) { ::close(fd); }

namespace {

// When process `pid` started, as local time "yyyy-mm-dd hh:mm"; empty when
// the system does not say. Its start counts clock ticks from the boot.
std::string startof(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return {};
    // The command in parentheses may hold blanks: the fields after it.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    unsigned long long ticks = 0;
    for (int n = 3; n <= 22 && fields >> field; ++n) {
        if (n == 22) ticks = std::stoull(field);
    }
    std::ifstream all("/proc/stat");
    long long boot = -1;
    for (std::string key; all >> key;) {
        if (key == "btime") {
            all >> boot;
            break;
        }
    }
    const long hz = ::sysconf(_SC_CLK_TCK);
    if (boot < 0 || hz <= 0 || ticks == 0) return {};
    const std::time_t started = static_cast<std::time_t>(boot + static_cast<long long>(ticks / static_cast<unsigned long long>(hz)));
    std::tm local{};
    if (!::localtime_r(&started, &local)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The holder as the message of a run that waits names it.
std::string holdertext(long pid, const std::string& started) {
    return started.empty() ? text::cformat(_("process %ld"), pid)
                           : text::cformat(_("process %ld, started %s"), pid, started.c_str());
}

}  // namespace

// Linux lists every lock in /proc/locks with its holder and the file's
// device and inode ("1: FLOCK  ADVISORY  WRITE 4172 fd:00:1835010 0 EOF");
// a waiter's line has "->" after its number.
std::string lockholder(unsigned long long dev, unsigned long long ino) {
    std::ifstream locks("/proc/locks");
    char want[64];
    std::snprintf(want, sizeof want, "%02x:%02x:%llu", ::major(static_cast<dev_t>(dev)), ::minor(static_cast<dev_t>(dev)), ino);
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string number, kind, advisory, mode, pid, file;
        if (!(words >> number >> kind) || kind == "->") continue;
        if (!(words >> advisory >> mode >> pid >> file) || kind != "FLOCK" || file != want) continue;
        const long holder = std::atol(pid.c_str());
        if (holder <= 0) return {};
        const std::string started = startof(holder);
        return holdertext(holder, started);
    }
    return {};
}

}  // namespace tavro::platform
