// The body of a message as the capture holds it.
#pragma once

#include <string>

#include "mailbox/cp932.h"
#include "mailbox/gmime.h"
#include "mailbox/notes.h"

namespace tavro::mailbox {

// The most parts of one message that are parsed. The parser builds every
// part of a message before any is read, at some kilobytes each whatever the
// part holds: a mail of a million tiny parts would take gigabytes. A mail
// that carries AKs has a few parts, a season's entries some hundreds.
constexpr int kMostParts = 10000;

// Whether the parser read all of the message's parts, or stopped after the
// most it reads.
enum class Parts { whole, cut };


// The lines of every text part of `body` (of a multipart/alternative the
// plain text, not the HTML) and of every other part whose text begins with
// an AK start line, whatever its name or type, each in CP932 and closed by
// an empty line. Other parts are passed over; a message whose text is HTML
// alone, a character set nobody knows, a label not followed, an AK attached
// in UTF-8, an opaque S/MIME part and lines with characters CP932 cannot
// hold are warned about; a line that begins with ESC or a zero byte (which
// would end the extraction's scan) is left out as an error. Messages inside
// the message (a returned mail's original, a forwarded one) are read the
// same way. Text the extraction's scan would pass over is left out. Of a
// message whose parts were cut, the last part, cut short, is not read.
std::string bodytext(GMimeObject* body, Cp932& cp932, Notes& notes, Parts parts);

}  // namespace tavro::mailbox
