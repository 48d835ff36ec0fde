// The AK data file: its field readers and the reader of a whole AK.
#pragma once

#include <optional>
#include <string>

#include "akdata/akrecord.h"
#include "platform/console.h"
#include "platform/textreader.h"
#include "platform/utf8input.h"

namespace tavro {

// The next field's kept text (at most limit-1 bytes, double quotes never
// kept), or nothing at the end of the file or on a 0xFF byte.
std::optional<std::string> readfield(platform::TextReader& file, int limit);

// The text inside the parentheses of the next field, at most `limit` bytes
// over the whole field; nothing at the end of the file.
std::optional<std::string> readparen(platform::TextReader& file, int limit);

// The largest AK data file that is read: an AK's 354 fields take a few KB.
constexpr std::size_t kAkFileLimit = 1024 * 1024;

// Where an AK data file comes from: a player (a file written in UTF-8 is read
// converted, and one that cannot be is not used), or the program's own work
// file, read as it was written.
enum class AkSource { player, workfile };

// What reading an AK data file came to, before anything is said of it.
enum class AkRead {
    read,      // an AK was read
    none,      // the file holds no AK (value and money both 0)
    longid,    // it states an ID of more than 16 bytes (in `id`)
    unfit,     // written in UTF-8 that Shift-JIS cannot hold: not used
    toolarge,  // larger than kAkFileLimit: not read
    notfound,  // it cannot be opened or read
};

struct AkFileRead {
    AkRead result = AkRead::notfound;
    int why = 0;                  // toolarge, notfound: the reason
    platform::InputCheck check;   // the file was converted from UTF-8, or could not be
};

// Reads an AK data file's text (as opened, or the failure of its opening)
// into `ak`, printing nothing, so that files can be read on any thread. With
// `none` nothing after money has changed; with `longid` nothing after the ID.
AkFileRead readakfile(AkData& ak, platform::Expected<platform::TextReader> file, AkSource source);

// The messages and the end of the program that readak gives for what
// readakfile found: 0 for an AK read, -1 for a file passed over.
int sayakread(const AkFileRead& read, const AkData& ak, const std::string& path, platform::Console& con);

// Reads the AK data file at `path` into `ak`: 0 when an AK was read, -1 when
// the file holds none (value and money both 0; nothing after money changed),
// is not used, or is a player's file larger than kAkFileLimit (not read; an
// error on standard error says so). Ends the program (exit status -1) when
// the file cannot be opened or states an ID of more than 16 bytes, after
// printing its message on `con` (and the reason on standard error).
int readak(AkData& ak, const std::string& path, platform::Console& con, AkSource source = AkSource::player);

}  // namespace tavro
