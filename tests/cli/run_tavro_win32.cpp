// The Windows form of runtavro: tavro.exe beside the test program, started
// with CreateProcessW on pipes, its command line quoted as the system's
// CommandLineToArgvW takes it apart again.
#include "cli/run_tavro.h"
#include "cli/run_tavro_win32.h"

#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/windows.h"

namespace tavro::test {

namespace {

using platform::win32::towide;

// The folder of the running test program, which the build puts tavro.exe in.
std::wstring builddir() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) throw std::runtime_error("GetModuleFileNameW");
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// One argument as CommandLineToArgvW reads it back: quoted when it holds a
// blank or a quote or is empty, each quote escaped, and the backslashes
// before a quote (or before the closing one) doubled.
std::wstring quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        out.push_back(c);
    }
    out.append(2 * slashes, L'\\');
    out.push_back(L'"');
    return out;
}

// The environment block: the program's variables, and the one the system
// needs to start any program at all.
std::wstring environmentblock(const std::map<std::string, std::string>& env) {
    std::wstring block;
    for (const std::string& e : tavroenvironment(env)) block += towide(e) + L'\0';
    wchar_t root[MAX_PATH];
    const DWORD n = ::GetEnvironmentVariableW(L"SystemRoot", root, MAX_PATH);
    if (n > 0 && n < MAX_PATH && !env.count("SystemRoot")) block += L"SystemRoot=" + std::wstring(root, n) + L'\0';
    block += L'\0';
    return block;
}

class Pipe {
public:
    Pipe() {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        if (!::CreatePipe(&read, &write, &sa, 0)) throw std::runtime_error("CreatePipe");
    }
    ~Pipe() {
        close(read);
        close(write);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    static void close(HANDLE& h) {
        if (h) ::CloseHandle(h);
        h = nullptr;
    }
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

void readall(HANDLE from, std::string& into) {
    char buf[4096];
    DWORD n = 0;
    while (::ReadFile(from, buf, sizeof buf, &n, nullptr) && n > 0) into.append(buf, n);
}

}  // namespace

std::vector<std::string> tavroenvironment(const std::map<std::string, std::string>& env) {
    std::vector<std::string> envtext;
    if (!env.count("TZ")) envtext.push_back("TZ=UTC");
    for (const auto& [k, v] : env) envtext.push_back(k + "=" + v);
    return envtext;
}

// The build names them relative to its own folder.
std::string treepath(const char* named) { return platform::win32::fromwidelossy(builddir() + towide(named)); }

namespace {

TavroRun runline(const std::wstring& wdir, std::wstring cmdline, std::wstring block, const std::string& input) {
    const std::wstring binary = builddir() + L"tavro.exe";

    Pipe in, out, err;
    // The program inherits only its own ends.
    ::SetHandleInformation(in.write, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(out.read, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(err.read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in.read;
    si.hStdOutput = out.write;
    si.hStdError = err.write;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(binary.c_str(), cmdline.data(), nullptr, nullptr, TRUE,
                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, block.data(), wdir.c_str(), &si, &pi)) {
        throw std::runtime_error("CreateProcessW");
    }
    Pipe::close(in.read);
    Pipe::close(out.write);
    Pipe::close(err.write);

    // Standard error is read beside standard output, so that neither pipe
    // fills while the other is read.
    TavroRun run;
    std::thread errors(readall, err.read, std::ref(run.err));

    // A program that ends before reading its input must not end the test.
    for (std::size_t done = 0; done < input.size();) {
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(input.size() - done, 65536));
        if (!::WriteFile(in.write, input.data() + done, chunk, &n, nullptr) || n == 0) break;
        done += n;
    }
    Pipe::close(in.write);

    readall(out.read, run.out);
    errors.join();
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    run.status = static_cast<int>(code & 0xFF);
    return run;
}

}  // namespace

TavroRun runtavro(const std::string& dir, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env, const std::string& input) {
    std::wstring cmdline = quoted(builddir() + L"tavro.exe");
    for (const std::string& a : args) cmdline += L" " + quoted(towide(a));
    return runline(towide(dir), std::move(cmdline), environmentblock(env), input);
}

TavroRun runtavroline(const std::wstring& dir, const std::wstring& argline,
                      const std::map<std::wstring, std::wstring>& env) {
    std::wstring block = environmentblock({});
    block.pop_back();
    for (const auto& [k, v] : env) block += k + L"=" + v + L'\0';
    block += L'\0';
    return runline(dir, quoted(builddir() + L"tavro.exe") + L" " + argline, std::move(block), "");
}

}  // namespace tavro::test
