// Byte-exact file reading and writing, and the line ends of DOS text files.
// Plain C++, no test framework: the benchmark and sample generators use it.
#pragma once

#include <string>
#include <string_view>

namespace tavro::test {

// Writes `bytes` as the whole file; throws when the file cannot be written.
void writebytes(const std::string& path, std::string_view bytes);
std::string readbytes(const std::string& path);  // empty when missing
bool exists(const std::string& path);

// "a\nb\n" -> "a\r\nb\r\n": what a DOS text file holds, and what a terminal
// shows for the program's line feeds.
std::string crlf(std::string_view text);

}  // namespace tavro::test
