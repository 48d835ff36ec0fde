// An AK data file as it arrives inside a mail: 66 lines, value and money on
// the first, name, ID, weight and pilot on the next four, the other fields
// on the 61 lines after them; texts in double quotes.
#pragma once

#include <string>
#include <vector>

#include "support/akfixture.h"

namespace tavro::test {

// The 66 lines, each ending in "\n".
std::vector<std::string> maillines(const AkFixture& ak);

// The lines joined: the text of the AK in the mail, and (with CR LF line
// ends) the file the extraction saves.
std::string mailak(const AkFixture& ak);
std::string joinlines(const std::vector<std::string>& lines);

}  // namespace tavro::test
