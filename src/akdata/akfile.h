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

// What reading an AK data file came to.
enum class AkRead {
    read,       // an AK was read
    none,       // the file holds no AK (value and money both 0)
    longid,     // it states an ID of more than 16 bytes (in `id`)
    notfound,   // it cannot be opened
};

// Reads an AK data file's text into `ak`, printing nothing, so that files can
// be read on any thread. With `none` nothing after money has changed; with
// `longid` nothing after the ID.
AkRead parseak(AkData& ak, platform::TextReader& file);

// The messages and exit of readak for what parseak found; 0 for an AK read,
// -1 for none.
int readakresult(AkRead result, const AkData& ak, const std::string& path, platform::Console& con);

// Reads the AK data file at `path` into `ak`: 0 when an AK was read, -1 when
// the file holds none (value and money both 0; nothing after money changed).
// Ends the program (exit status -1) when the file cannot be opened or states
// an ID of more than 16 bytes, after printing its message on `con`.
int readak(AkData& ak, const std::string& path, platform::Console& con);

}  // namespace tavro
