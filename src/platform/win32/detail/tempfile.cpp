#include "platform/win32/detail/tempfile.h"

#include <cwchar>

namespace tavro::platform::win32 {

Handle createbeside(const std::wstring& target, DWORD attrs, std::wstring& temp) {
    const std::size_t slash = target.find_last_of(L"\\/:");
    const std::wstring dir = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
    const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    const unsigned base = static_cast<unsigned>(now.QuadPart) ^ (::GetCurrentProcessId() << 16);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[16];
        swprintf(suffix, 16, L".%06x", (base + attempt * 7919u) & 0xFFFFFFu);
        temp = dir + L"." + name + suffix;
        Handle h(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attrs, nullptr));
        if (h || ::GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return Handle();
}

}  // namespace tavro::platform::win32
