// The floor of an automatic download for the benchmark: what it cannot do
// without. Reads the mail file once, then writes into FOLDER as many files
// as the download saved, of the same sizes (one size a line in SIZES), and
// makes them durable as cheaply as the system allows: the disk started on
// every file at once, then waited for, then the folder synced.
//
// Usage: savefloor MAIL FOLDER SIZES
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool writeall(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int fail(const std::string& what) {
    std::perror(what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: savefloor MAIL FOLDER SIZES\n");
        return 2;
    }
    const std::string folder = argv[2];
    {
        // The mail read once, as cat reads it.
        const int fd = ::open(argv[1], O_RDONLY);
        if (fd < 0) return fail(argv[1]);
        char buf[65536];
        while (::read(fd, buf, sizeof buf) > 0) {
        }
        ::close(fd);
    }
    std::vector<std::size_t> sizes;
    std::ifstream list(argv[3]);
    for (std::size_t size = 0; list >> size;) sizes.push_back(size);

    std::vector<int> fds;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "/F%07zu.DAT", k);
        const std::string path = folder + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || !writeall(fd, std::string(sizes[k], 'x'))) return fail(path);
#ifdef __linux__
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        fds.push_back(fd);
    }
    for (int fd : fds) {
        if (::fsync(fd) != 0) return fail("fsync");
        ::close(fd);
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::fsync(dir) != 0) return fail(folder);
    ::close(dir);
    return 0;
}
