#include "platform/console.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/tempdir.h"
#include "support/utf8text.h"

namespace tavro::platform {
namespace {

using test::TempDir;

// The brackets tell an empty line, "<>", from the end of input, "<END>".
std::string showline(const std::optional<std::string>& line) { return line ? "<" + *line + ">" : "<END>"; }

TEST(BufferConsole, GetkeyGivesBytesThenEndOfInput) {
    // 0xFF must come back as 255: taken as a signed char it would be -1, the same as the end of
    // input.
    BufferConsole con("a\xFF\n");
    EXPECT_EQ(con.getkey(), 'a');
    EXPECT_EQ(con.getkey(), 0xFF);
    EXPECT_EQ(con.getkey(), '\n');
    EXPECT_EQ(con.getkey(), -1);
    EXPECT_EQ(con.getkey(), -1);
}

TEST(BufferConsole, GetlineDropsLineFeedAndCarriageReturn) {
    BufferConsole con("1 3\r\nabc\n\n\r\nlast");
    std::string got;
    // Five lines and two reads past them: "last" counts as a line although no line feed ends it,
    // and the end of input stays the end when asked again.
    for (int i = 0; i < 7; ++i) got += showline(con.getline());
    EXPECT_EQ(got, "<1 3><abc><><><last><END><END>");
}

TEST(BufferConsole, KeysAndLinesShareTheInput) {
    BufferConsole con("yname\nn");
    EXPECT_EQ(con.getkey(), 'y');
    // getline starts at the byte after the key and also uses up the line feed, so the next key is
    // 'n' and not '\n'.
    EXPECT_EQ(con.getline(), "name");
    EXPECT_EQ(con.getkey(), 'n');
    EXPECT_FALSE(con.getline());
}

TEST(BufferConsole, EmptyInputIsAtItsEnd) {
    BufferConsole con;
    EXPECT_EQ(con.getkey(), -1);
    EXPECT_FALSE(con.getline());
}

TEST(BufferConsole, CollectsOutput) {
    BufferConsole con;
    con.write("機体");
    con.printf("%-6s|%3d\n", "ab", 7);
    con.printf("%s", "");
    // "ab" is padded on the right to six columns and 7 on the left to three; the empty string adds
    // nothing.
    EXPECT_EQ(con.output(), "機体ab    |  7\n");
}

TEST(Console, PrintfIsNotCutShort) {
    BufferConsole con;
    // Far longer than a usual formatting buffer, so the end mark is lost if printf formats into a
    // fixed size.
    const std::string longtext(5000, 'x');
    con.printf("%s!", longtext.c_str());
    EXPECT_EQ(con.output(), longtext + "!");
}

TEST(BufferConsole, WarningsAndErrorsGoToStandardErrorOnly) {
    BufferConsole con;
    con.warn("警告");
    EXPECT_FALSE(con.failed());
    con.fileerror({"DOWN\\ID.DAT", ENOSPC});
    con.error("x");
    EXPECT_TRUE(con.failed());
    EXPECT_EQ(con.output(), "");
    EXPECT_EQ(con.errors(), "tavro: 警告\ntavro: DOWN\\ID.DAT: No space left on device\ntavro: x\n");

    BufferConsole quiet({}, true);
    quiet.warn("w");
    quiet.error("e");
    EXPECT_EQ(quiet.errors(), "tavro: e\n");
    EXPECT_TRUE(quiet.failed());
}

// The reason of a failure the program's own message has told: always shown,
// and the status stays the one that message gives.
TEST(BufferConsole, ReasonsAreShownEvenWhenQuietAndFailNothing) {
    BufferConsole quiet({}, true);
    quiet.reason(Failure{"WVER.$$$", ENOENT});
    quiet.reason("AK.DAT: the ID is longer than 16 bytes");
    EXPECT_EQ(quiet.errors(), "tavro: WVER.$$$: No such file or directory\ntavro: AK.DAT: the ID is longer than 16 bytes\n");
    EXPECT_FALSE(quiet.failed());
    EXPECT_EQ(quiet.output(), "");
}

// A failure carried as a value says the same line wherever it is told: the
// file, the step that failed where one is named, the reason, and what it
// cost; a value that failed holds its failure and no value.
TEST(Console, HeldOutputComesAfterWhatTheEndOfHoldingSays) {
    // While held, output and lines wait, in their order; at the end what
    // `first` says comes before them, and the last error is the last said.
    BufferConsole con;
    con.write("before ");
    con.hold([] { FAIL() << "no input was asked for"; });
    EXPECT_TRUE(con.holding());
    con.write("a");
    con.warn("held warning");
    con.printf("%d", 1);
    con.error("held error");
    con.reason("held reason");
    EXPECT_EQ(con.output(), "before ");
    EXPECT_EQ(con.errors(), "");
    EXPECT_FALSE(con.failed());
    con.unhold([&] {
        con.write("[first]");
        con.error("first error");
    });
    EXPECT_FALSE(con.holding());
    EXPECT_EQ(con.output(), "before [first]a1");
    EXPECT_EQ(con.errors(), "tavro: first error\ntavro: held warning\ntavro: held error\ntavro: held reason\n");
    EXPECT_EQ(con.lasterror(), "held reason");
    EXPECT_EQ(con.errorlines(), 2u);
    EXPECT_EQ(con.reasonlines(), 1u);
    EXPECT_TRUE(con.failed());
    con.write("after");
    EXPECT_EQ(con.output(), "before [first]a1after");
}

TEST(Console, InputAskedForWhileHeldCatchesUpFirst) {
    // A prompt is shown before its answer is read: the holding ends first.
    BufferConsole con("y\nline\n");
    int catchups = 0;
    con.hold([&] {
        ++catchups;
        con.unhold([&] { con.write("[first]"); });
    });
    con.write("Overwrite? ");
    EXPECT_EQ(con.getkey(), 'y');
    EXPECT_EQ(con.output(), "[first]Overwrite? ");
    EXPECT_EQ(showline(con.getline()), "<>");
    EXPECT_EQ(catchups, 1);
    // Quiet: a warning held is no warning.
    BufferConsole quiet("", true);
    quiet.hold([] {});
    quiet.warn("not shown");
    quiet.unhold();
    EXPECT_EQ(quiet.errors(), "");
}

TEST(BufferConsole, FailureValuesAreToldAsOneLine) {
    BufferConsole con;
    con.fileerror(Failure{"LIST.TXT", kLinkRefused}, "nothing was written");
    // The step a failure names stays out of the messages, as they always
    // were; it is there for a line that asks for it.
    const Failure synced{"REPORT.HTML", EIO, "fsync"};
    con.fileerror(synced);
    EXPECT_EQ(con.errors(),
              "tavro: LIST.TXT: is a symbolic link, which is never written through; nothing was written\n"
              "tavro: REPORT.HTML: Input/output error\n");
    EXPECT_TRUE(con.failed());
    EXPECT_EQ(synced.text(StepShown::yes), "REPORT.HTML: fsync: Input/output error");

    Expected<int> made = 7;
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, 7);
    Expected<int> refused = Failure{"AK.DAT", kTooLarge};
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().text(), "AK.DAT: is too large");
}

// The standard console in child processes made with fork and forkpty, on
// files, pipes and terminals: POSIX only. On Windows the command-line tests
// run the program through pipes.
#ifndef _WIN32

std::string showkey(int key) { return "[" + std::to_string(key) + "]"; }

// Runs body in a child process whose standard input reads `input` from a
// file and whose standard output goes to a file; returns what it printed.
std::string inchild(const std::string& input, const std::function<void(StdConsole&)>& body) {
    TempDir dir;
    const std::string in = dir.file("in");
    const std::string out = dir.file("out");
    test::writebytes(in, input);
    // Text still in the parent's stdout buffer would be copied into the child, where a flush could
    // write it into the output file.
    std::fflush(stdout);
    pid_t pid = ::fork();
    if (pid == 0) {
        int ifd = ::open(in.c_str(), O_RDONLY);
        int ofd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Status 2 is how the child reports a failed setup; the parent turns any status but 0 into
        // a test failure.
        if (ifd < 0 || ofd < 0 || ::dup2(ifd, 0) < 0 || ::dup2(ofd, 1) < 0) ::_exit(2);
        StdConsole con;
        body(con);
        // _exit runs no destructors and flushes no stdio buffers, so what the console still holds
        // has to be written here.
        con.flush();
        ::_exit(0);
    }
    int status = 0;
    // ASSERT macros need a void function, so a failure is recorded with ADD_FAILURE and an empty
    // string returned.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "child failed";
        return {};
    }
    return test::readbytes(out);
}

TEST(StdConsole, GetlineReadsLinesUpToEndOfInput) {
    std::string out = inchild("abc\r\ndef\n\n機\\x\nlast", [](StdConsole& con) {
        for (int i = 0; i < 6; ++i) con.write(showline(con.getline()));
    });
    // The backslash after 機 is an ordinary character of the line, and the carriage return before a
    // line feed is dropped.
    EXPECT_EQ(out, "<abc><def><><機\\x><last><END>");
}

TEST(StdConsole, GetkeyReadsOneByteAtATime) {
    std::string out = inchild("y\xFF\n", [](StdConsole& con) {
        for (int i = 0; i < 5; ++i) con.write(showkey(con.getkey()));
    });
    EXPECT_EQ(out, "[121][255][10][-1][-1]");
}

TEST(StdConsole, GetlineTakesNothingBeyondItsLine) {
    std::string out = inchild("12 3\nnext\n", [](StdConsole& con) {
        con.write(showline(con.getline()));
        con.write(showkey(con.getkey()));
        con.write(showline(con.getline()));
    });
    // 110 is the 'n' of "next": the key read begins right after the first line feed, and the
    // second line lacks just that byte.
    EXPECT_EQ(out, "<12 3>[110]<ext>");
}

TEST(StdConsole, EmptyInput) {
    std::string out = inchild("", [](StdConsole& con) {
        con.write(showkey(con.getkey()));
        con.write(showline(con.getline()));
    });
    EXPECT_EQ(out, "[-1]<END>");
}

// Reads from fd until `want` bytes arrived, the writer closed, or five
// seconds passed without anything arriving.
std::string readfor(int fd, std::size_t want) {
    std::string got;
    while (got.size() < want) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        // A read takes up to 256 bytes whatever is wanted, so the result can be longer than
        // `want`, and text that came too early shows up in the comparison.
        char buf[256];
        ssize_t n = ::read(fd, buf, sizeof buf);
        // Zero is the end of a pipe. On Linux a pseudo-terminal whose other side has closed gives
        // -1 with EIO instead, which ends the loop as well.
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

// A child whose standard input and output are pipes held by the test, so the
// test can see what is printed before it answers.
class Dialogue {
public:
    explicit Dialogue(const std::function<void(StdConsole&)>& body) {
        int in[2];
        int out[2];
        // On failure pid_ stays -1 and started() tells the test.
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        std::fflush(stdout);
        pid_ = ::fork();
        // The child closes the four original pipe ends after copying two of them: with its own
        // copy of in[1] open, its standard input would never reach the end.
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
            StdConsole con;
            body(con);
            con.flush();
            ::_exit(0);
        }
        ::close(in[0]);
        ::close(out[1]);
        tochild_ = in[1];
        fromchild_ = out[0];
    }
    // Closing the pipes first gives a child that still reads its end of input. One that has not
    // exited by the time of the check is killed and waited for, so no test hangs here or leaves a
    // process behind.
    ~Dialogue() {
        if (tochild_ >= 0) ::close(tochild_);
        if (fromchild_ >= 0) ::close(fromchild_);
        if (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
    }
    // A copy would close the same descriptors and wait for the same child a second time.
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;

    bool started() const { return pid_ > 0; }
    std::string read(std::size_t want) { return readfor(fromchild_, want); }
    // Can be used once per dialogue: closing the pipe after the bytes lets the child see the end
    // of input behind them.
    void answer(std::string_view bytes) {
        ASSERT_EQ(::write(tochild_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(tochild_);
        // Keeps the destructor from closing the same number again, which might by then belong to
        // another file.
        tochild_ = -1;
    }

private:
    // -1 in these fields means nothing is held, which the destructor relies on after a failed
    // start.
    pid_t pid_ = -1;
    int tochild_ = -1;
    int fromchild_ = -1;
};

TEST(StdConsole, PromptIsShownBeforeALineIsRead) {
    Dialogue d([](StdConsole& con) {
        con.write("番号？");
        con.write(showline(con.getline()));
    });
    ASSERT_TRUE(d.started());
    // Three characters of two bytes each. Nothing has been answered yet, so a console that kept
    // the prompt back would let this read run into its five seconds and return nothing.
    EXPECT_EQ(d.read(6), "番号？");
    d.answer("1 2\r\n");
    // More is asked for than will come, so the read goes on until the child exits and closes its
    // end.
    EXPECT_EQ(d.read(100), "<1 2>");
}

TEST(StdConsole, PromptIsShownBeforeAKeyIsRead) {
    Dialogue d([](StdConsole& con) {
        con.write("(Y/N)");
        con.write(showkey(con.getkey()));
    });
    ASSERT_TRUE(d.started());
    EXPECT_EQ(d.read(5), "(Y/N)");
    d.answer("y");
    EXPECT_EQ(d.read(100), "[121]");
}

// On a terminal a key is taken at once, without waiting for a line, and the
// terminal's modes are put back afterwards.
TEST(StdConsole, GetkeyOnATerminalNeedsNoLineFeed) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        if (master >= 0) ::close(master);
        GTEST_SKIP() << "no pseudo-terminal";
    }
    // ptsname returns a buffer that later calls may overwrite, hence the copy.
    const std::string slave = ::ptsname(master);
    // Output goes through a pipe rather than the terminal, so the terminal's echo of the key does
    // not mix with it.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    std::fflush(stdout);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        int tty = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        if (tty < 0) ::_exit(2);
        ::dup2(tty, 0);
        ::dup2(out[1], 1);
        StdConsole con;
        con.write("?");
        int key = con.getkey();
        termios t;
        // Both flags must be set again: ICANON for input by lines, ECHO for showing what is typed.
        bool restored = ::tcgetattr(0, &t) == 0 && (t.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
        con.write(showkey(key) + (restored ? "restored" : "raw"));
        con.flush();
        ::_exit(0);
    }
    ::close(out[1]);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(readfor(out[0], 1), "?");
    // No line feed follows the key: a terminal left in line mode would hold it back, and the next
    // read would time out.
    ASSERT_EQ(::write(master, "k", 1), 1);
    EXPECT_EQ(readfor(out[0], 100), "[107]restored");
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    ::close(master);
}

using test::utf8;

std::string hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    // The unsigned type matters: a negative char would be widened to ffffff95 instead of printing
    // 95.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// A console on a pseudo-terminal in a UTF-8 locale: the prompt, written in
// pieces that split a character, is shown whole before the line is read;
// the typed line comes back as Shift-JIS; a lead byte left at the end is
// shown as a replacement character when the console goes away.
TEST(StdConsole, TerminalInAUtf8LocaleConvertsBothWays) {
    struct Case {
        const char* forced;
        std::string prompt, typed, wantline, wantend;
    };
    // In the UTF-8 row the typed U+1F600 has no Shift-JIS form and arrives as a single 3f, "?". In
    // the "sjis" row bytes pass unchanged both ways, even the 0xFF and the lone lead byte 0x8B.
    const Case cases[] = {
        {"", utf8(u8"番号？"), utf8(u8"表ソ\U0001F600 1\n"), "[955c835c3f2031]", utf8(u8"\uFFFD")},
        {"sjis", "番号？", "\x95\x5C\xFF 1\n", "[955cff2031]", "\x8B"},
    };
    for (const Case& c : cases) {
        int master = -1;
        std::fflush(stdout);
        pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0) << "forkpty failed: no pseudo-terminal";
        if (pid == 0) {
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::setenv("TAVRO_CONSOLE", c.forced, 1);
            {
                // The console has a block of its own because its destructor must run before _exit:
                // that is when the lead byte still held is written.
                StdConsole con;
                // The prompt is 94 D4, 8D 86, 81 48. The cuts fall inside the first and the second
                // character, and the flush must not force out the half that is held.
                con.write("\x94");
                con.flush();
                con.write("\xD4\x8D");
                con.write("\x86\x81\x48");
                con.write("[" + hex(con.getline().value_or("END")) + "]\x8B");
            }
            ::_exit(0);
        }
        // The prompt is read in full before anything is typed, so the echo is sure to come after
        // it.
        std::string got = readfor(master, c.prompt.size());
        EXPECT_EQ(got, c.prompt) << c.forced;
        ASSERT_EQ(::write(master, c.typed.data(), c.typed.size()), static_cast<ssize_t>(c.typed.size()));
        // The terminal echoes the typed line, with CR LF for its LF.
        std::string echo = c.typed.substr(0, c.typed.size() - 1) + "\r\n";
        const std::string want = echo + c.wantline + c.wantend;
        EXPECT_EQ(readfor(master, want.size()), want) << c.forced;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) ADD_FAILURE() << "child failed";
        ::close(master);
    }
}

// Standard error in the console's encoding, apart from standard output, and
// TAVRO_QUIET silencing only the warnings.
TEST(StdConsole, StandardErrorLinesFollowTheConsoleEncoding) {
    struct Case {
        const char* console;
        const char* quiet;
        std::string err;
    };
    const Case cases[] = {
        {"sjis", "", "tavro: 警告\ntavro: 失敗\n"},
        {"utf-8", "", "tavro: \xE8\xAD\xA6\xE5\x91\x8A\ntavro: \xE5\xA4\xB1\xE6\x95\x97\n"},
        {"sjis", "1", "tavro: 失敗\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string errpath = dir.file("err");
        std::fflush(stdout);
        pid_t pid = ::fork();
        if (pid == 0) {
            int efd = ::open(errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int nfd = ::open("/dev/null", O_WRONLY);
            // Standard output goes elsewhere, so the "out" written below must not turn up in the
            // file.
            if (efd < 0 || nfd < 0 || ::dup2(efd, 2) < 0 || ::dup2(nfd, 1) < 0) ::_exit(2);
            ::setenv("TAVRO_CONSOLE", c.console, 1);
            ::setenv("TAVRO_QUIET", c.quiet, 1);
            StdConsole con;
            con.write("out");
            con.warn("警告");
            // There is no flush before the exit, so the lines must have reached standard error by
            // themselves. The exit status carries failed() to the parent: 3 if the error did not
            // set it.
            con.error("失敗");
            ::_exit(con.failed() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.console;
        EXPECT_EQ(test::readbytes(errpath), c.err) << c.console << " quiet=" << c.quiet;
    }
}

#endif  // _WIN32

}  // namespace
}  // namespace tavro::platform
