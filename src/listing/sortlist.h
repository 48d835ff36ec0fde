// Sorting the list file by arrival, AK value or ID.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "run/settings.h"

namespace tavro {

// Where the key of a sort order lies in a sorted line: the arrival (day,
// hour, minute of the stamp and the value's first character), the AK value,
// the ID. Any other mode leaves the list as written. The
// column is that of a line whose AK number has two digits; in a line with a
// longer number the key is taken as many bytes further right as the number
// is longer, so that it stays on the same field.
struct SortKey {
    std::size_t column, width;
};
std::optional<SortKey> sortkey(SortMode sortmode);
// The byte of `line` at which `key` begins there: its column moved with the
// line's number.
std::size_t keycolumn(std::string_view line, SortKey key);

// The place (from 0) that each of `lines` takes when the list is sorted by
// `key`, as sortlist orders them.
std::vector<uint32_t> sortplaces(const std::vector<std::string>& lines, SortKey key);

// Sorts the list file (sorted line form) by the key at byte `keycol` of
// `keywidth` bytes (moved with the line's number, as above), rewrites it
// with a heading and place labels, and shows the sorted lines on `con`.
// `sortmode` picks the heading and, for the arrival, the value column. 0 when
// sorted; -1 when there is no list file, or when it cannot be read or
// written (then an error on standard error names the file and the
// reason). The list file is replaced only once it is written whole and
// flushed to the disk, and never through a link.
int sortlist(platform::Console& con, const std::string& listfile, std::size_t keycol,
             std::size_t keywidth, SortMode sortmode);

// The same, holding the shown text of at most `blocklines` lines at a time:
// the list is read once for its keys and once more for each block of
// `blocklines` places. sortlist holds blocks of about 4 MB.
int sortlist(platform::Console& con, const std::string& listfile, std::size_t keycol,
             std::size_t keywidth, SortMode sortmode, std::size_t blocklines);

}  // namespace tavro
