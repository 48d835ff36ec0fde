/*
 * Moves whole files in binary mode, so that no line end changes on the way; CR LF arises only
 * where a caller asks crlf() for it.
 */
#include "support/bytefile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/hostfs.h"

namespace tavro::test {

void writebytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(fspath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so a missing directory ends here as well.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readbytes(const std::string& path) {
    std::ifstream in(fspath(path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A link counts, even one that leads nowhere.
bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(fspath(path), ec));
}

std::string crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The text should hold bare line feeds: "a\r\n" would become "a\r\r\n".
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

}  // namespace tavro::test
