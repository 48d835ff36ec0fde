#include "platform/programfolder.h"

#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/windows.h"

namespace tavro::platform {

// The path of tavro.exe in UTF-16, cut at its last separator before it is
// converted: a 0x5C trail byte of Shift-JIS is no separator. A folder whose
// name Shift-JIS cannot hold has no path the file services take.
std::string programfolder() {
    std::wstring path(32768, L'\0');
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0 || n >= path.size()) return {};
    path.resize(n);
    const std::size_t sep = path.find_last_of(L"\\/");
    if (sep == std::wstring::npos) return {};
    return win32::fromwide(std::wstring_view(path).substr(0, sep)).value_or(std::string());
}

}  // namespace tavro::platform
