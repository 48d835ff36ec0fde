#include "platform/host.h"

#include "platform/cmdquote.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/windows.h"

#include <shellapi.h>

namespace tavro::platform {

System buildsystem() { return System::windows; }

// The command line as the system holds it, in UTF-16, so that Japanese
// arguments arrive whatever the ANSI code page; "?" stands for a character
// that CP932 has no code for. Patterns stay unexpanded: tavro matches them
// itself, by the DOS rules (and tavro.exe is linked so that the C
// run-time expands none in the arguments it makes for main). A quoted
// folder's trailing backslash is taken as cmd users mean it (cmdquote.h).
std::vector<std::string> arguments(int, char**) {
    int argc = 0;
    const std::wstring line = cmdusersline(::GetCommandLineW());
    LPWSTR* argv = ::CommandLineToArgvW(line.c_str(), &argc);
    std::vector<std::string> args;
    if (!argv) return args;
    for (int i = 1; i < argc; ++i) args.push_back(win32::fromwidelossy(argv[i]));
    ::LocalFree(argv);
    return args;
}

// The console's only process is this one: nothing started it from a prompt
// that would stay when it ends.
bool ownsconsolewindow() {
    DWORD processes[2];
    DWORD mode;
    return ::GetConsoleProcessList(processes, 2) == 1 && ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) &&
           ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

}  // namespace tavro::platform
