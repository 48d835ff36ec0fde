// Writing to an open file descriptor.
#pragma once

#include <string>
#include <string_view>

namespace tavro::platform {

// Writes every byte, going on after a signal or a short write; false on an
// error.
bool writeall(int fd, std::string_view bytes);

// Up to `size` bytes from `offset` on, fewer only at the end of the file,
// appended to `out`, read without a seek of one's own: every reader of a
// file at many places at once (one descriptor for each thread) reads so.
// False (errno set) on an error.
bool readat(int fd, long long offset, std::size_t size, std::string& out);

// Closes the descriptor; false (errno set) when that fails.
bool closefd(int fd);

// Text mode: `text` with every LF as CR LF, made in `scratch`.
std::string_view textmode(std::string_view text, std::string& scratch);

// Text mode: writes `text` with every LF as CR LF, as writeall does.
// `scratch` holds the converted bytes, so a writer of many pieces reuses its
// room.
bool writetextmode(int fd, std::string_view text, std::string& scratch);

}  // namespace tavro::platform
