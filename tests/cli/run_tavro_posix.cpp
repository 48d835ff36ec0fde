/*
 * Forks a child whose standard streams are three pipes and lets exectavro turn it into the
 * program, while the parent feeds the input, gathers both outputs and reaps the child. Each side
 * closes the pipe ends it doesn't use, because a reader sees the end of a stream only once every
 * copy of its write end is closed.
 */
#include "cli/run_tavro.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace tavro::test {

std::vector<std::string> tavroenvironment(const std::map<std::string, std::string>& env) {
    std::vector<std::string> envtext;
    if (!env.count("TZ")) envtext.push_back("TZ=UTC");
    for (const auto& [k, v] : env) envtext.push_back(k + "=" + v);
    // Sanitizer settings of the test run reach the program too.
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (const char* v = std::getenv(keep)) envtext.push_back(std::string(keep) + "=" + v);
    }
    return envtext;
}

std::string treepath(const char* named) { return named; }

// The argument and environment arrays point into the caller's strings, so args and envtext must
// stay unchanged until execve. Failure leaves through _exit, which skips the exit handlers and
// stdio buffers copied from the test process.
void exectavro(const std::string& dir, const std::vector<std::string>& args, std::vector<std::string>& envtext) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(TAVRO_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : envtext) envp.push_back(e.data());
    envp.push_back(nullptr);
    ::execve(TAVRO_BINARY, argv.data(), envp.data());
    ::_exit(127);
}

TavroRun runtavro(const std::string& dir, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env, const std::string& input) {
    // A program that ends before reading its input must not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");

    std::vector<std::string> envtext = tavroenvironment(env);

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // A copy of in[1] left open here would keep the program's own standard input from ever
        // ending.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        exectavro(dir, args, envtext);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    std::size_t done = 0;
    while (done < input.size()) {
        ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
        // With SIGPIPE ignored, writing to a closed pipe returns -1, and the rest of the input is
        // dropped.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    // Both streams at once, so that neither pipe fills while the other is read.
    TavroRun run;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) continue;
        for (int k = 0; k < 2; ++k) {
            // POLLHUP can arrive with bytes still buffered, so reading goes on until read returns
            // 0.
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
            if (n > 0) {
                into[k]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[k].fd);
                // poll skips negative descriptors, so a finished stream no longer wakes the loop.
                fds[k].fd = -1;
                --open;
            }
        }
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    // Exit code 3 stays 3; death by SIGABRT (6) gives 134.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return run;
}

}  // namespace tavro::test
