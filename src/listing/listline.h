// The list line: the fixed-width line that names an AK in the list file and
// opens every error report entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/stamp.h"

namespace tavro {

// The unsorted form. `number` counts from 0 (the line shows number + 1).
// An empty `parentext` is set to "--------" for the rest of the AK.
std::string listline(int number, const std::string& id, const std::string& name,
                     const std::string& pilot, const std::string& note, std::string& parentext);

// The sorted form, with the month, day, hour and minute of the stamp of the
// AK data file, as the run read it (nothing when it could not be).
std::string sortedline(int number, const std::optional<platform::DosStamp>& stamp, const std::string& id,
                       const std::string& name, const std::string& pilot, const std::string& note2,
                       int32_t value);

// A text fitted into a column of `width` bytes: unchanged when it fits, else
// narrowed and cut; with BlankRule::on, a cut that leaves a lead-byte value as
// the last byte turns that byte into a blank.
enum class BlankRule { off, on };
std::string fitcolumn(const std::string& text, std::size_t width, BlankRule blankrule);

}  // namespace tavro
