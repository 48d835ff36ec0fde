#include "platform/regularfile.h"

#include <sys/stat.h>

#include "platform/hostpath.h"

namespace tavro::platform {

bool isregularfile(const std::string& dospath, FolderCache* folders) {
    struct stat st;
    return ::stat(hostpath(dospath, folders).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace tavro::platform
