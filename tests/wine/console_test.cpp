// tavro.exe at a Windows console, under wine: a program of the Linux build
// that starts wine on a pseudo-terminal, where wine's console shows what the
// program writes with WriteConsoleW as UTF-8 and hands typed keys and lines
// to _getch and ReadConsoleW. tests/wine/run-tests.sh runs it with
// TAVRO_WINDOWS_EXE naming tavro.exe and the prefix it has set up.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "cli/mail_support.h"
#include "cli/pty_tavro.h"
#include "platform/unicode.h"

namespace tavro::test {
namespace {

std::string utf8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

// What the console shows, without wine's cursor movements, colours and
// carriage returns, and without the blanks it leaves off at a line's end.
std::string shown(const std::string& screen) {
    static const std::regex escapes("\x1B(\\[[0-9;?]*[A-Za-z]|\\][^\x07]*\x07|[()][A-Z0-9])");
    std::string text = std::regex_replace(screen, escapes, "");
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

// The Shift-JIS text as the console shows it, line by line, blanks at line
// ends left off as above.
std::string asshown(const std::string& cp932) { return shown(platform::cp932toutf8(cp932)); }

class WineConsole : public testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("TAVRO_WINDOWS_EXE");
        const char* prefix = std::getenv("WINEPREFIX");
        if (!exe || !prefix) GTEST_SKIP() << "run by tests/wine/run-tests.sh, with TAVRO_WINDOWS_EXE and WINEPREFIX";
        exe_ = exe;
        env_ = {{"WINEPREFIX", prefix}, {"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"},
                {"HOME", std::getenv("HOME") ? std::getenv("HOME") : "/"}, {"LANG", "C.UTF-8"}};
    }

    // tavro.exe with `args`, through tests/wine/wine-exec.sh.
    std::vector<std::string> command(std::vector<std::string> args) const {
        args.insert(args.begin(), exe_);
        return args;
    }

    TempDir dir;
    std::string exe_;
    std::map<std::string, std::string> env_;
};

// Alone on its console, as a double click in Explorer starts it, the
// program keeps its usage screen until a key is pressed.
TEST_F(WineConsole, UsageScreenShowsItsJapaneseWhateverTheCodePage) {
    Terminal term(dir.path(), command({}), env_);
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitfor(utf8(u8"何かキーを押すと閉じます"))) << term.screen();
    ASSERT_TRUE(term.waitforcleared(ICANON | ECHO));
    ASSERT_TRUE(term.type("x"));
    EXPECT_EQ(term.finish(), 0);
    // Wine shows WriteConsoleW's UTF-16 on the terminal as UTF-8.
    std::string usage = usagescreen();
    usage.replace(usage.find("for Linux"), 9, "for Windows");
    EXPECT_NE(shown(term.screen()).find(asshown(usage + "\n何かキーを押すと閉じます")), std::string::npos)
        << shown(term.screen());
}

// Started from a prompt, which shares the console and stays, it ends at
// once; the same with arguments, whoever started it.
TEST_F(WineConsole, FromAPromptOrWithArgumentsNoKeyIsWaitedFor) {
    std::string exe = "Z:" + exe_;
    std::replace(exe.begin(), exe.end(), '/', '\\');
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"cmd", "/c", exe}, command({"-S0", "*.DAT"})}) {
        Terminal term(dir.path(), args, env_);
        ASSERT_TRUE(term.started());
        EXPECT_EQ(term.finish(), 0);
        EXPECT_EQ(shown(term.screen()).find(utf8(u8"何かキー")), std::string::npos) << shown(term.screen());
        EXPECT_NE(shown(term.screen()).find("KELSORN"), std::string::npos) << shown(term.screen());
    }
}

TEST_F(WineConsole, HelpScreenWaitsForOneKey) {
    Terminal term(dir.path(), command({"-?"}), env_);
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitfor(utf8(u8"なにかキーを押してください"))) << term.screen();
    ASSERT_TRUE(term.waitforcleared(ICANON | ECHO));
    const std::size_t before = term.screen().size();
    ASSERT_TRUE(term.type("x"));
    EXPECT_EQ(term.finish(), 0);
    // The second page comes after the key, which the program itself prints
    // in front of it (no echo of the console's).
    const std::string after = shown(term.screen().substr(before));
    EXPECT_EQ(after.rfind(utf8(u8"xRANGE 数値"), 0), 0u) << after;
}

// The answer typed in Japanese reaches the program as Shift-JIS: its
// full-width "２" is no digit and, like an empty term, takes the first AK;
// the 2 after the comma takes the second.
TEST_F(WineConsole, SelectionAnswerIsReadAsATypedLine) {
    const AkFixture a = mailfixture("AK000001");
    const AkFixture b = mailfixture("AK000002", "ジョウ");
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(a) + "\n" + mailak(b));
    Terminal term(dir.path(), command({"-S0", "mail.txt"}), env_);
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitfor("Select.")) << term.screen();
    ASSERT_TRUE(term.waitforcleared(ICANON));
    // Typed with the input method on: the full-width digit is the digit.
    ASSERT_TRUE(term.type(utf8(u8"２") + "\r"));
    EXPECT_EQ(term.finish(), 0);
    const std::string screen = shown(term.screen());
    EXPECT_NE(screen.find(asshown(" 2 AK000002 ブレイド  ／ジョウ     ( KAI      ) メモ         :TARO \n")),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find(asshown(kMailRead)), std::string::npos) << screen;
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_EQ(readbytes(dir.file("AK000002.DAT")), savedak(b));
}

// Ctrl+C at the selection prompt: nothing of the run is left in TEMP or
// beside the mail, and the run ends with 130.
TEST_F(WineConsole, CtrlCAtThePromptLeavesNothing) {
    TempDir temp;
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(mailfixture("AK000001")) + "\n" +
                                         mailak(mailfixture("AK000002", "ジョウ")));
    std::map<std::string, std::string> env = env_;
    env["TEMP"] = "Z:" + temp.path();
    Terminal term(dir.path(), command({"-S0", "mail.txt"}), env);
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitfor("Select.")) << term.screen();
    ASSERT_TRUE(term.waitforcleared(ICANON));
    ASSERT_TRUE(term.type("\x03"));
    EXPECT_EQ(term.finish(), 130);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // The lock file stays, as it always does.
    EXPECT_EQ(names, (std::vector<std::string>{".tavro-lock", "mail.txt"}));
}

}  // namespace
}  // namespace tavro::test
