#include "mail/extract.h"

#include "platform/files.h"

namespace tavro {

// Only the opening of the mail file is done yet: no AK is cut out of it,
// and nothing is chosen.
int extract_mail(RunContext&, const std::string& mailfile, const SelectionMasks&, int) {
    return platform::TextReader::open(mailfile) ? 0 : -1;
}

int select_aks(RunContext&, SelectionMasks& masks) {
    masks = {0, 0, 0, 0};
    return 0;
}

}  // namespace tavro
