// The AK data file: its field readers and the reader of a whole AK.
#pragma once

#include <optional>
#include <string>

#include "akdata/akrecord.h"
#include "platform/console.h"
#include "platform/files.h"

namespace tavro {

// The next field's kept text (at most limit-1 bytes, double quotes never
// kept), or nothing at the end of the file or on a 0xFF byte.
std::optional<std::string> readfield(platform::TextReader& file, int limit);

// The text inside the parentheses of the next field, at most `limit` bytes
// over the whole field; nothing at the end of the file.
std::optional<std::string> readparen(platform::TextReader& file, int limit);

// The largest AK data file that is read: an AK's 354 fields take a few KB.
constexpr std::size_t kAkFileLimit = 1024 * 1024;

// Reads the AK data file at `path` into `ak`: 0 when an AK was read, -1 when
// the file holds none (value and money both 0; nothing after money changed)
// or is larger than kAkFileLimit (not read; an error on standard error says
// so). Ends the program (exit status -1) when the file cannot be opened or
// states an ID of more than 16 bytes, after printing its message on `con`
// (and, for a file that is there but cannot be read, the reason on
// standard error).
int readak(AkData& ak, const std::string& path, platform::Console& con);

}  // namespace tavro
