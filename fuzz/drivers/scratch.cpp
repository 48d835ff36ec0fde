/*
 * Gives the fuzz drivers one temporary directory per process and writes their input files into it.
 * The first request creates the directory, later ones return the same path, and normal program
 * exit removes it with its contents.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "drivers/drivers.h"

namespace tavro::fuzz {

namespace {

// TMPDIR when it is set; else memory-backed when the host has it, as a fuzz
// target writes a file per input.
std::string basedir() {
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path().string();
}

class Scratch {
public:
    Scratch() {
        std::string tmpl = basedir() + "/tavro-fuzz-XXXXXX";
        // mkdtemp fills in the X's in place, so path_ can take the name only afterwards.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

std::string scratchdir() {
    static const Scratch dir;
    return dir.path();
}

std::string put(std::string_view name, std::string_view input) {
    std::string path = scratchdir() + "/" + std::string(name);
    // O_TRUNC keeps a longer earlier input of the same name from leaving its tail behind.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path);
    // One write may take only part: after 4096 of 10000 bytes, the loop continues with the other
    // 5904.
    while (!input.empty()) {
        ssize_t n = ::write(fd, input.data(), input.size());
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + path);
        }
        input.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(fd);
    return path;
}

}  // namespace tavro::fuzz
