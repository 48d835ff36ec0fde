#include "listing/errorreport.h"

#include "listing/listline.h"
#include "platform/files.h"

namespace tavro {

int reportfinding(const std::string& errfile, int number, AkData& ak, std::string_view detail) {
    // The list line is only part of an entry that was written: a report that
    // cannot be opened leaves the record as it was.
    std::string parentext = ak.parentext;
    std::string entry = listline(number, ak.id, ak.name, ak.pilot, ak.note, parentext);
    entry += '\n';
    entry.append(detail);
    if (!platform::appendtext(errfile, entry)) return -1;
    ak.parentext = std::move(parentext);
    return 0;
}

}  // namespace tavro
