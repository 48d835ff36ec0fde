// The console on a terminal: in a UTF-8 locale the screens are shown in
// UTF-8, elsewhere (and on pipes) in the program's own Shift-JIS bytes;
// TAVRO_CONSOLE forces either way.
#include <gtest/gtest.h>
#include <termios.h>

#include <map>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/pty_tavro.h"
#include "cli/run_tavro.h"
#include "support/akfixture.h"
#include "support/tempdir.h"
#include "support/utf8text.h"

namespace tavro::test {
namespace {

using Env = std::map<std::string, std::string>;

// Runs the program on a pseudo-terminal in the environment `env`. Once
// `prompt` has been shown, `keys` are typed. Returns everything the terminal
// received.
struct TerminalRun {
    std::string out;
    int status = -1;
};

TerminalRun runonterminal(const std::string& dir, const std::vector<std::string>& args, const Env& env,
                          const std::string& prompt = "", const std::string& keys = "") {
    Terminal term(dir, args, env);
    if (!term.started()) return {"<no pseudo-terminal>", -1};
    // The key wait reads single keys: typed while the terminal is still in
    // line mode, they would be echoed.
    if (!keys.empty() && term.waitfor(prompt) && term.waitforcleared(ICANON)) term.type(keys);
    int status = term.finish();
    return {term.screen(), status};
}

struct Case {
    const char* name;
    Env env;
    bool utf8;
};

const Case kCases[] = {
    {"Lang", {{"LANG", "C.UTF-8"}}, true},
    {"LcAll", {{"LC_ALL", "C.UTF-8"}}, true},
    {"LcCtype", {{"LC_CTYPE", "C.utf8"}}, true},
    {"LcAllOverridesLang", {{"LANG", "C.UTF-8"}, {"LC_ALL", "C"}}, false},
    {"NoLocale", {}, false},
    {"ForcedShiftJis", {{"LANG", "C.UTF-8"}, {"TAVRO_CONSOLE", "sjis"}}, false},
    {"ForcedUtf8", {{"TAVRO_CONSOLE", "utf-8"}}, true},
    {"ForcedUtf8AnyCase", {{"LC_ALL", "C"}, {"TAVRO_CONSOLE", "UTF-8"}}, true},
    {"UnknownValueLeavesTheLocaleToDecide", {{"LANG", "C.UTF-8"}, {"TAVRO_CONSOLE", "jis"}}, true},
};

class ConsoleOnTerminal : public ::testing::TestWithParam<Case> {
protected:
    TempDir dir;
};

const std::string kKeyPrompt = "なにかキーを押してください";

// The help screen waits for a key on the terminal; everything it shows,
// before and after the key, comes in the console's encoding.
TEST_P(ConsoleOnTerminal, HelpScreenAndItsKeyWait) {
    const Case& c = GetParam();
    const std::string sjis = runtavro(dir.path(), {"-?"}, {}, "q").out;
    ASSERT_NE(sjis.find(kKeyPrompt), std::string::npos);
    const std::string want = c.utf8 ? cp932toutf8(sjis) : sjis;
    const std::string prompt = c.utf8 ? utf8(u8"なにかキーを押してください") : kKeyPrompt;
    TerminalRun run = runonterminal(dir.path(), {"-?"}, c.env, prompt, "q");
    EXPECT_EQ(run.out, crlf(want));
    EXPECT_EQ(run.status, 0);
    if (c.utf8) {
        EXPECT_NE(run.out.find(utf8(u8"\r\nqRANGE 数値")), std::string::npos);
    }
}

TEST_P(ConsoleOnTerminal, UsageScreen) {
    const Case& c = GetParam();
    const std::string sjis = runtavro(dir.path(), {}).out;
    TerminalRun run = runonterminal(dir.path(), {}, c.env);
    EXPECT_EQ(run.out, crlf(c.utf8 ? cp932toutf8(sjis) : sjis));
    EXPECT_EQ(run.status, 0);
    // Half-width katakana of the usage line.
    if (c.utf8) {
        EXPECT_NE(run.out.find(utf8(u8"[ ｵﾌﾟｼｮﾝ ]")), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ConsoleOnTerminal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Scripts read the program's bytes from a pipe: the locale never changes
// them, only TAVRO_CONSOLE=utf-8 asks for UTF-8 there.
TEST(ConsoleOnPipe, StaysShiftJisWhateverTheLocale) {
    TempDir dir;
    const std::string sjis = runtavro(dir.path(), {"-?"}, {}, "q").out;
    ASSERT_NE(sjis.find(kKeyPrompt), std::string::npos);
    EXPECT_EQ(runtavro(dir.path(), {"-?"}, {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}}, "q").out, sjis);
    EXPECT_EQ(runtavro(dir.path(), {"-?"}, {{"TAVRO_CONSOLE", "sjis"}}, "q").out, sjis);
    EXPECT_EQ(runtavro(dir.path(), {"-?"}, {{"TAVRO_CONSOLE", "utf-8"}}, "q").out, cp932toutf8(sjis));
}

// The files the program writes keep their Shift-JIS bytes when its console
// shows UTF-8.
TEST(ConsoleOnTerminal, FilesStayShiftJis) {
    TempDir dir;
    writebytes(dir.file("A.DAT"), AkFixture().set(field::name, "表ソ").set(field::pilot, "ﾄﾞｰﾗｰ").bytes());
    TavroRun piped = runtavro(dir.path(), {"-S0"});
    const std::string list = readbytes(dir.file("_TAVRO.LST"));
    const std::string report = readbytes(dir.file("_TAVRO.ERR"));
    ASSERT_NE(list.find("表ソ"), std::string::npos);
    TerminalRun run = runonterminal(dir.path(), {"-S0"}, {{"LANG", "C.UTF-8"}});
    // The terminal shows standard error too, after what came before it.
    ASSERT_NE(piped.err, "");
    EXPECT_EQ(run.out, crlf(cp932toutf8(piped.out + piped.err)));
    EXPECT_EQ(run.status, piped.status);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), list);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.ERR")), report);
}

// A player's escape sequences reach the terminal as marks, never as
// commands; a pipe and the files keep the bytes as they are.
TEST(ConsoleOnTerminal, ControlBytesOfAnAkAreShownAsMarks) {
    TempDir dir;
    writebytes(dir.file("A.DAT"),
               AkFixture().set(field::name, "\x1B]0;owned\x07NAME").set(field::pilot, "\x1B[2JP").bytes());
    const TavroRun piped = runtavro(dir.path(), {"-S1"});
    ASSERT_NE(piped.out.find("\x1B]0;owned\x07NAME"), std::string::npos) << piped.out;
    const std::string list = readbytes(dir.file("_TAVRO.LST"));
    ASSERT_NE(list.find("\x1B[2JP"), std::string::npos);
    for (const Env& env : {Env{}, Env{{"LANG", "C.UTF-8"}}}) {
        const TerminalRun run = runonterminal(dir.path(), {"-S1"}, env);
        EXPECT_EQ(run.status, piped.status);
        EXPECT_NE(run.out.find("^[]0;owned^GNAME"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("^[[2JP"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
        EXPECT_EQ(run.out.find('\x07'), std::string::npos);
        EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), list);
    }
}

}  // namespace
}  // namespace tavro::test
