#include "platform/interrupt.h"

#include "platform/win32/codepage.h"
#include "platform/win32/windows.h"

namespace tavro::platform {

namespace {

// Windows calls the console's handler on a thread of its own while the
// main thread goes on; the main thread, the only one that changes the
// table, is held while the table is read. Set once, before the handler.
HANDLE gMainThread = nullptr;

void removeone(const char* hostname) {
    // No heap here: the main thread may have been held inside it.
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
    if (gMainThread) ::SuspendThread(gMainThread);
    eachunfinished(removeone);
    // Ended here: nothing of the held thread may run on (a save's rename,
    // a destructor that puts pending saves in place).
    ::TerminateProcess(::GetCurrentProcess(), 130);
    return TRUE;
}

}  // namespace

void catchinterrupts() {
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &gMainThread,
                      THREAD_SUSPEND_RESUME, FALSE, 0);
    ::SetConsoleCtrlHandler(onstop, TRUE);
}

// The console's handler never runs on a reading thread.
void leaveinterruptstomain() {}

Unfinished Unfinished::ofdospath(const std::string& dospath, const HostNames&) {
    return Unfinished(win32::hostutf8(win32::widepath(dospath)));
}

}  // namespace tavro::platform
