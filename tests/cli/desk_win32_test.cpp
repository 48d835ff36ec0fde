// tavro.exe at a Windows user's desk: files that another program holds open
// for a moment or for good, a TEMP that Shift-JIS cannot spell, paths longer
// than MAX_PATH, and a folder's trailing backslash typed in quotes.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "cli/mail_support.h"
#include "cli/run_tavro_win32.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/windows.h"
#include "support/runfiles.h"

namespace tavro::test {
namespace {

using platform::win32::towide;

// Another program's handle on a file: `share` says what it lets others do.
class Held {
public:
    Held(const std::string& path, DWORD share)
        : h_(::CreateFileW(towide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~Held() { letgo(); }
    bool held() const { return h_ != INVALID_HANDLE_VALUE; }
    void letgo() {
        if (held()) ::CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }
    // Let go after `ms`, while the run goes on.
    std::thread letgoafter(int ms) {
        return std::thread([this, ms] {
            ::Sleep(static_cast<DWORD>(ms));
            letgo();
        });
    }

private:
    HANDLE h_;
};

TEST(Desk, AnAkHeldByAnotherProgramIsWaitedForOrPassedOver) {
    TempDir dir;
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) writebytes(dir.file(name), AkFixture().bytes());
    {
        // A scanner's moment: the run waits, and reads all three.
        Held scanner(dir.file("B.DAT"), 0);
        ASSERT_TRUE(scanner.held());
        std::thread later = scanner.letgoafter(300);
        TavroRun run = runtavro(dir.path(), {"-S0"});
        later.join();
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(listlines(readbytes(dir.file("_TAVRO.LST"))), 3);
        EXPECT_EQ(run.err.substr(run.err.find('\n') + 1), "tavro: 0 checked, 0 passed, 0 refused, 3 listed unchecked\n");
    }
    {
        // Held for good, sharing nothing: said, passed over, the run goes on.
        Held editor(dir.file("B.DAT"), 0);
        ASSERT_TRUE(editor.held());
        TavroRun run = runtavro(dir.path(), {"-S0"});
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_EQ(run.out.find("File Not Find"), std::string::npos) << run.out;
        EXPECT_EQ(listlines(readbytes(dir.file("_TAVRO.LST"))), 2);
        EXPECT_NE(run.err.find("tavro: B.DAT: is in use by another program; passed over\n"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("2 listed unchecked, 1 not read\n"), std::string::npos) << run.err;
        // The reason in the organiser's language.
        run = runtavro(dir.path(), {"-S0"}, {{"TAVRO_LANG", "ja"}});
        EXPECT_NE(run.err.find("tavro: B.DAT: ほかのプログラムが使用中です"), std::string::npos) << run.err;
    }
}

TEST(Desk, AnOldListHeldForAMomentIsWaitedFor) {
    // A viewer that reads the last run's list holds it, sharing reading
    // alone, while the new run starts.
    TempDir dir;
    for (const char* name : {"A.DAT", "B.DAT"}) writebytes(dir.file(name), AkFixture().bytes());
    writebytes(dir.file("_TAVRO.LST"), "old list\r\n");
    Held viewer(dir.file("_TAVRO.LST"), FILE_SHARE_READ);
    ASSERT_TRUE(viewer.held());
    std::thread later = viewer.letgoafter(300);
    TavroRun run = runtavro(dir.path(), {"-S0"});
    later.join();
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string list = readbytes(dir.file("_TAVRO.LST"));
    EXPECT_EQ(listlines(list), 2) << list;
    EXPECT_EQ(list.find("old list"), std::string::npos) << list;
}

TEST(Desk, ASaveWaitsForAScannerOnItsTarget) {
    TempDir dir;
    const AkFixture ak = mailfixture("AK000001");
    writebytes(dir.file("mail.txt"), headerC("26/11/02 09:15", "TARO") + mailak(ak) + "\n");
    writebytes(dir.file("AK000001.DAT"), "old\r\n");
    // The old file is older than the mail, so the mail's AK replaces it;
    // a scanner has it open (sharing reading alone) for a moment.
    FILETIME old{};
    SYSTEMTIME st{1990, 1, 0, 1, 0, 0, 0, 0};
    ::SystemTimeToFileTime(&st, &old);
    HANDLE h = ::CreateFileW(towide(dir.file("AK000001.DAT")).c_str(), FILE_WRITE_ATTRIBUTES, 7, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    ::SetFileTime(h, nullptr, nullptr, &old);
    ::CloseHandle(h);
    {
        Held scanner(dir.file("AK000001.DAT"), FILE_SHARE_READ);
        ASSERT_TRUE(scanner.held());
        std::thread later = scanner.letgoafter(300);
        TavroRun run = runtavro(dir.path(), {"-S0", "-Mmail.txt"});
        later.join();
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.err, "tavro: 1 found, 1 saved\n");
        EXPECT_EQ(readbytes(dir.file("AK000001.DAT")), savedak(ak));
    }
}

// A folder named by UTF-16 names under the test's folder.
std::wstring widedir(const TempDir& dir, const std::wstring& below) {
    std::wstring path = towide(dir.path());
    std::size_t at = 0;
    while (at <= below.size()) {
        const std::size_t slash = below.find(L'\\', at);
        path += L"\\" + below.substr(at, slash == std::wstring::npos ? std::wstring::npos : slash - at);
        ::CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr);
        if (slash == std::wstring::npos) break;
        at = slash + 1;
    }
    return path;
}

bool emptyfolder(const std::wstring& dir) {
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return true;
    bool empty = true;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") empty = false;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return empty;
}

TEST(Desk, ATempThatShiftJisCannotSpellServesTheDownload) {
    TempDir dir;
    const std::wstring temp = widedir(dir, L"Users\\Jos\u00e9\\Temp");
    const AkFixture ak = mailfixture("AK000001");
    writebytes(dir.file("mail.txt"), headerC("26/11/02 09:15", "TARO") + mailak(ak) + "\n");
    TavroRun run = runtavroline(towide(dir.path()), L"-S0 -Mmail.txt", {{L"TEMP", temp}});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "tavro: 1 found, 1 saved\n");
    EXPECT_EQ(readbytes(dir.file("AK000001.DAT")), savedak(ak));
    EXPECT_TRUE(emptyfolder(temp));
}

TEST(Desk, AFoldersTrailingBackslashInQuotesIsTheFolders) {
    TempDir dir;
    widedir(dir, L"My Down");
    const AkFixture ak = mailfixture("AK000001");
    writebytes(dir.file("MAIL.TXT"), headerC("26/11/02 09:15", "TARO") + mailak(ak) + "\n");
    writebytes(dir.file("CUP.DEF"), "");
    TavroRun run = runtavroline(towide(dir.path()), LR"(-S0 -MMAIL.TXT "My Down\" CUP.DEF)");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(readbytes(dir.file("My Down/AK000001.DAT")), savedak(ak)) << run.out << run.err;
}

TEST(Desk, AWorkFileBeyondMaxPathIsMadeAndRemoved) {
    // TEMP as deep as a synced folder's can be.
    TempDir dir;
    std::wstring below;
    for (int i = 0; i < 8; ++i) below += std::wstring(i ? L"\\" : L"") + std::wstring(40, static_cast<wchar_t>(L'a' + i));
    const std::wstring deep = widedir(dir, below);
    ASSERT_GT(deep.size(), 300u);
    const AkFixture ak = mailfixture("AK000001");
    writebytes(dir.file("mail.txt"), headerC("26/11/02 09:15", "TARO") + mailak(ak) + "\n");
    TavroRun run = runtavroline(towide(dir.path()), L"-S0 -Mmail.txt", {{L"TEMP", deep}});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "tavro: 1 found, 1 saved\n");
    EXPECT_EQ(readbytes(dir.file("AK000001.DAT")), savedak(ak));
    EXPECT_TRUE(emptyfolder(L"\\\\?\\" + deep));
}

TEST(Desk, ALaterRunRemovesWhatAKilledRunLeft) {
    TempDir dir, temp;
    const AkFixture ak = mailfixture("AK000001");
    writebytes(dir.file("mail.txt"), headerC("26/11/02 09:15", "TARO") + mailak(ak) + "\n");
    // Left by killed runs: new texts beside an AK and the list, a work file.
    for (const char* name : {".AK000002.DAT.0a1b2c", "._TAVRO.LST.ff0012"}) writebytes(dir.file(name), "half");
    writebytes(temp.file("_TAVRO-K1LL3D.$$$"), "half");
    // Not the program's, or a living run's work file (open): they stay.
    writebytes(dir.file(".notes.txt.0a1b2c"), "mine");
    writebytes(dir.file(".AK000003.DAT.XYZ123"), "mine");
    writebytes(temp.file("_TAVRO-L1V1NG.$$$"), "living");
    Held living(temp.file("_TAVRO-L1V1NG.$$$"), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(living.held());
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mmail.txt"}, {{"TEMP", temp.path()}});
    living.letgo();
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(readbytes(dir.file(".AK000002.DAT.0a1b2c")), "");
    EXPECT_EQ(readbytes(dir.file("._TAVRO.LST.ff0012")), "");
    EXPECT_EQ(readbytes(temp.file("_TAVRO-K1LL3D.$$$")), "");
    EXPECT_EQ(readbytes(dir.file(".notes.txt.0a1b2c")), "mine");
    EXPECT_EQ(readbytes(dir.file(".AK000003.DAT.XYZ123")), "mine");
    EXPECT_EQ(readbytes(temp.file("_TAVRO-L1V1NG.$$$")), "living");
}

}  // namespace
}  // namespace tavro::test
