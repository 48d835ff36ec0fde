#include "platform/messages.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/env.h"

namespace tavro::platform::host {

LanguageChoice languagechoice() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = getenv(name);
        if (!locale.empty()) break;
    }
    return {getenv("TAVRO_LANG"), getenv("LANGUAGE"), std::move(locale), std::string("C")};
}

std::filesystem::path programfolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

// gettext takes the language from LC_MESSAGES, and from LANGUAGE only where
// LC_MESSAGES is no "C" locale. The choice is made already, and must hold
// whether or not the user's Japanese locale is installed: LC_MESSAGES is
// set to C.UTF-8 (always present), LANGUAGE to Japanese alone. LC_CTYPE and
// the other categories stay as they are. Both the program's catalogue and
// the C library's (strerror's words) are handed back in CP932, whatever the
// terminal's encoding, as every text of the program.
void bindjapanese(const std::filesystem::path& folder) {
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "C.utf8");
    ::setenv("LANGUAGE", "ja", 1);
    ::bindtextdomain("tavro", folder.c_str());
    ::bind_textdomain_codeset("tavro", "CP932");
    ::bind_textdomain_codeset("libc", "CP932");
}

const char* lookup(const char* msgid) { return ::dgettext("tavro", msgid); }

std::string strerrortext(int err) { return std::strerror(err); }

}  // namespace tavro::platform::host
