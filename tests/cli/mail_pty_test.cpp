// The selection prompt and the overwrite question as a user meets them: on a
// terminal (a pseudo-terminal), where the answer line is typed and echoed
// and the overwrite key is read raw, without echo.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "cli/mail_support.h"

namespace tavro::test {
namespace {

// What the terminal shows for program output: each line feed as CR LF.
std::string onscreen(const std::string& out) {
    std::string s;
    for (char c : out) {
        if (c == '\n') s += '\r';
        s += c;
    }
    return s;
}

// The program started on the slave side of a pseudo-terminal.
class Terminal {
public:
    Terminal(const std::string& dir, const std::vector<std::string>& args) {
        std::vector<std::string> env{"TZ=UTC"};
        for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
        }
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            std::vector<char*> argv{const_cast<char*>(TAVRO_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (std::string& e : env) envp.push_back(e.data());
            envp.push_back(nullptr);
            ::execve(TAVRO_BINARY, argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~Terminal() {
        if (master_ >= 0) ::close(master_);
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool started() const { return pid_ > 0; }

    // Reads what the terminal shows until `text` has appeared; false when
    // the program ends first (or shows nothing for a long while).
    bool waitfor(const std::string& text) {
        while (screen_.find(text) == std::string::npos) {
            if (!readsome()) return false;
        }
        return true;
    }

    // Waits until the program has switched echo off to read a key.
    bool waitforrawmode() {
        for (int i = 0; i < 20000; ++i) {
            termios t;
            if (::tcgetattr(master_, &t) == 0 && !(t.c_lflag & ECHO)) return true;
            ::usleep(500);
        }
        return false;
    }

    void type(const std::string& keys) { ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // Everything until the program ends, and its exit status.
    int finish() {
        while (readsome()) {
        }
        int w = 0;
        ::waitpid(pid_, &w, 0);
        status_ = WIFEXITED(w) ? WEXITSTATUS(w) : 128;
        return status_;
    }

    const std::string& screen() const { return screen_; }

private:
    bool readsome() {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0) return false;
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return false;  // EIO once the program has closed the terminal
        screen_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
    std::string screen_;
};

const std::string kPrompt = "\nDown AK No. Select.(Ex. 1,-3,4-6,7-) \n>";

TEST(MailTerminal, SelectionPromptReadsTheTypedLine) {
    TempDir dir;
    const AkFixture a = mailfixture("AK000001");
    const AkFixture b = mailfixture("AK000002", "ジョウ");
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(a) + "\n" + mailak(b));

    Terminal term(dir.path(), {"-S0", "mail.txt"});
    ASSERT_TRUE(term.started());
    const std::string listed = "..\n"
                               " 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \n"
                               " 2 AK000002 ブレイド  ／ジョウ     ( KAI      ) メモ         :TARO \n" +
                               kPrompt;
    ASSERT_TRUE(term.waitfor(onscreen(listed))) << term.screen();
    term.type("2\r");  // Enter
    EXPECT_EQ(term.finish(), 0);
    // The terminal echoes the typed line.
    EXPECT_EQ(term.screen(), onscreen(listed) + "2\r\n" + onscreen("..." + kMailRead));
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_EQ(readbytes(dir.file("AK000002.DAT")), savedak(b));
}

struct KeyCase {
    const char* name;
    std::string key;
    std::string after;  // what follows the question's arrow line
    bool saved;
};

class MailTerminalKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MailTerminalKey, OverwriteQuestionReadsOneKeyWithoutEcho) {
    TempDir dir;
    const AkFixture ak = mailfixture("AK000003", "KEI");
    writebytes(dir.file("mail.txt"), headerC("95/03/14 18:45", "TARO") + mailak(ak));
    writebytes(dir.file("AK000003.DAT"), "old\r\n");
    setmtime(dir.file("AK000003.DAT"), 1995, 3, 14, 18, 44);

    Terminal term(dir.path(), {"-S0", "-Mmail.txt", "-PILOTKEI"});
    ASSERT_TRUE(term.started());
    const std::string asked = ".\nデータを上書きしますか？(Yes/No/Quit)\nKEI                   ===> AK000003.DAT        ";
    ASSERT_TRUE(term.waitfor(onscreen(asked))) << term.screen();
    ASSERT_TRUE(term.waitforrawmode());
    term.type(GetParam().key);  // no Enter: the key alone answers
    EXPECT_EQ(term.finish(), 0);
    EXPECT_EQ(term.screen(), onscreen(asked + GetParam().after));
    EXPECT_EQ(readbytes(dir.file("AK000003.DAT")), GetParam().saved ? savedak(ak) : "old\r\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, MailTerminalKey,
                         ::testing::Values(KeyCase{"Yes", "y", "\nSaved.\n." + kMailRead, true},
                                           KeyCase{"No", "n", "\n." + kMailRead, false},
                                           KeyCase{"Quit", "q", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavro::test
