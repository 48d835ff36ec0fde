#include "cli/fault_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "cli/run_tavro.h"
#include "support/bytefile.h"

namespace tavro::test {

namespace fs = std::filesystem;

std::map<std::string, std::string> faultenv(long at, const std::string& action, const std::string& countfile) {
    std::map<std::string, std::string> env{
        {"LD_PRELOAD", TAVRO_FAULTSHIM},
        {"TAVRO_FAULT_AT", std::to_string(at)},
        {"TAVRO_FAULT_ACTION", action},
    };
    if (!countfile.empty()) env["TAVRO_FAULT_COUNT"] = countfile;
    // A program built with the address sanitizer wants its runtime first
    // among the libraries; the injector comes before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
    return env;
}

std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const fs::file_status st = e.symlink_status();
        const std::string rel = e.path().lexically_relative(dir).string();
        if (fs::is_symlink(st)) {
            files[rel] = "<link to " + fs::read_symlink(e.path()).string() + ">";
        } else if (fs::is_fifo(st)) {
            files[rel] = "<fifo>";
        } else if (fs::is_regular_file(st)) {
            files[rel] = readbytes(e.path().string());
        }
    }
    return files;
}

bool hidden(const std::string& relative) {
    return fs::path(relative).filename().string().starts_with(".");
}

long mtimeofpath(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_mtime) : 0;
}

Started starttavro(const std::string& dir, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env) {
    ::signal(SIGPIPE, SIG_IGN);
    int err[2];
    if (::pipe(err) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> envtext = tavroenvironment(env);
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(err[0]);
        ::close(err[1]);
        exectavro(dir, args, envtext);
    }
    ::close(err[1]);
    return Started{pid, err[0]};
}

std::string errline(Started& run) {
    std::string line;
    char c;
    while (::read(run.err, &c, 1) == 1) {
        line.push_back(c);
        if (c == '\n') break;
    }
    return line;
}

int finish(Started& run, std::string* err, long* peakkb) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(run.err, buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (err) err->append(buf, static_cast<std::size_t>(n));
    }
    ::close(run.err);
    int wstatus = 0;
    struct rusage usage {};
    ::wait4(run.pid, &wstatus, 0, &usage);
    if (peakkb) *peakkb = usage.ru_maxrss;
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

std::vector<LoggedCall> loggedcalls(const std::string& path) {
    std::vector<LoggedCall> calls;
    std::istringstream log(readbytes(path));
    for (std::string line; std::getline(log, line);) {
        std::istringstream words(line);
        LoggedCall call;
        words >> call.what >> call.one >> call.two;
        calls.push_back(std::move(call));
    }
    return calls;
}

Pause::Pause() {
    std::string tmpl = (fs::temp_directory_path() / "tavro-pause-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    dir_ = tmpl;
    fifo_ = dir_ + "/fifo";
    if (::mkfifo(fifo_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
}

Pause::~Pause() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::map<std::string, std::string> Pause::env(long at, const std::string& calls) const {
    std::map<std::string, std::string> e = faultenv(at, "pause");
    e["TAVRO_FAULT_FIFO"] = fifo_;
    e["TAVRO_FAULT_CALLS"] = calls;
    return e;
}

bool Pause::reached(Started& run) {
    // The FIFO is watched beside the run's standard error, so that a run
    // that ends without stopping cannot hold the test.
    int in = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    bool paused = false;
    for (;;) {
        struct pollfd fds[2] = {{in, POLLIN, 0}, {run.err, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & POLLIN) {
            char buf[16];
            paused = ::read(in, buf, sizeof buf) > 0;
            break;
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char c;
            if (::read(run.err, &c, 1) <= 0) break;  // it ended
        }
    }
    ::close(in);
    return paused;
}

void Pause::letgo() {
    int out = ::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
    if (out >= 0) ::close(out);
}

}  // namespace tavro::test
