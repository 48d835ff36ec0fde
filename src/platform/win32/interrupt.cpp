#include "platform/interrupt.h"

#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"
#include "platform/win32/detail/windows.h"

namespace tavro::platform {

namespace {

void removeone(const char* hostname) {
    wchar_t wide[32768];
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, hostname, -1, wide, 32768);
    if (n > 0) ::DeleteFileW(wide);
}

BOOL WINAPI onstop(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            break;
        default:
            return FALSE;
    }
    // Windows calls this on a thread of its own while the main thread goes
    // on: the table is read under its lock, which the main thread then
    // waits for before it adds or drops a name, and the process is ended
    // here, before the main thread can put another save in place.
    eachunfinished(removeone, Hold::lock);
    ::TerminateProcess(::GetCurrentProcess(), 130);
    return TRUE;
}

}  // namespace

void catchinterrupts() { ::SetConsoleCtrlHandler(onstop, TRUE); }

// The console's handler never runs on a reading thread.
void leaveinterruptstomain() {}

Unfinished Unfinished::ofdospath(const std::string& dospath, const HostNames&) {
    return Unfinished(win32::hostutf8(win32::widepath(dospath)));
}

}  // namespace tavro::platform
