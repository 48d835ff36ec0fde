// Paths beyond the system's usual limit of MAX_PATH characters: the "\\?\"
// form takes a whole path of any length (and is taken as it is, so it is
// made whole first: the folder it is relative to put in front, "/" turned
// into "\", "." and ".." resolved).
#include "platform/win32/detail/longpath.h"

#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/windows.h"

namespace tavro::platform::win32 {

namespace {

// A folder's path must leave room for a file name of 8.3 in it.
constexpr std::size_t kUsual = MAX_PATH - 12;

}  // namespace

std::wstring longform(std::wstring path) {
    if (path.size() < kUsual || path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0) return path;
    std::wstring whole(path.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(whole.size()), whole.data(), nullptr);
        if (n == 0) return path;
        if (n < whole.size()) {
            whole.resize(n);
            break;
        }
        whole.resize(n);
    }
    if (whole.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + whole.substr(2);  // \\server\share
    return L"\\\\?\\" + whole;
}

std::wstring widepath(std::string_view dospath) { return longform(towide(dospath)); }

}  // namespace tavro::platform::win32
