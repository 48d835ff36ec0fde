#include "platform/messages.h"

// The real libintl's header (tools/windeps/intl.sh), ahead of the stand-in
// GLib is built with: its calls are named libintl_*.
#include TAVRO_LIBINTL_H

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/env.h"
#include "platform/win32/detail/windows.h"

namespace tavro::platform::host {

namespace {

// The C library's words for the errno values the platform layer gives
// (the system's errors mapped to errno), listed here for the catalogue:
// the C library of Windows speaks English alone.
[[maybe_unused]] constexpr const char* kCLibraryReasons[] = {
    N_("Operation not permitted"), N_("No such file or directory"), N_("Interrupted function call"),
    N_("Input/output error"), N_("Bad file descriptor"), N_("Resource temporarily unavailable"),
    N_("Not enough space"), N_("Permission denied"), N_("Resource device"), N_("File exists"),
    N_("Improper link"), N_("No such device"), N_("Not a directory"), N_("Is a directory"),
    N_("Invalid argument"), N_("Too many open files in system"), N_("Too many open files"),
    N_("No space left on device"), N_("Invalid seek"), N_("Read-only file system"), N_("Broken pipe"),
    N_("Filename too long"), N_("Directory not empty"), N_("No locks available"),
    N_("Function not implemented"), N_("Illegal byte sequence"), N_("Unknown error"),
};

}  // namespace

LanguageChoice languagechoice() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = getenv(name);
        if (!locale.empty()) break;
    }
    // Where no variable names a locale, the user's language of Windows.
    std::string ui = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja_JP" : "en_US";
    return {getenv("TAVRO_LANG"), getenv("LANGUAGE"), std::move(locale), std::move(ui)};
}

std::filesystem::path programfolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

// libintl takes the locale from LC_ALL, LC_MESSAGES and LANG (the C library
// of Windows has no LC_MESSAGES) and LANGUAGE beneath them: the choice
// already made is set in both, for this process alone. The catalogue is
// compiled in CP932 already, so nothing is converted (libintl is built
// without iconv).
void bindjapanese(const std::filesystem::path& folder) {
    ::_putenv_s("LC_ALL", "ja_JP");
    ::_putenv_s("LANGUAGE", "ja");
    ::wbindtextdomain("tavro", folder.c_str());
}

const char* lookup(const char* msgid) { return ::dgettext("tavro", msgid); }

std::string strerrortext(int err) { return translate(std::strerror(err)); }

}  // namespace tavro::platform::host
