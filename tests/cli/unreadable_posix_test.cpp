// Inputs that cannot be read and outputs that take nothing, none of them
// taken for success: a folder of AK files that cannot be opened or read to
// its end; a "file" of the system whose reading waits for events, named as
// an AK file or a mail file, which fails at once with its reason; standard
// output on a full device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "cli/fault_support.h"
#include "cli/run_tavro.h"
#include "cli/sample_tournament.h"
#include "text/cformat.h"

namespace tavro::test {
namespace {

struct Ended {
    std::string err;
    int status = -1;
};

// How a run of the program is held: where its standard output goes, how
// long it may take (killed after by SIGALRM: status -1), how many files it
// may have open at once (0: as the test has), its environment.
struct Held {
    const char* out = "/dev/null";
    int seconds = 30;
    rlim_t descriptors = 0;
    std::map<std::string, std::string> env;
};

// The program held so, its standard error read here.
Ended runheld(const std::string& dir, const std::vector<std::string>& args, const Held& held) {
    int errpipe[2];
    if (::pipe(errpipe) != 0) return {};
    std::vector<std::string> envtext = tavroenvironment(held.env);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(static_cast<unsigned>(held.seconds));
        const int out = ::open(held.out, O_WRONLY);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(errpipe[1], STDERR_FILENO);
        ::close(out);
        ::close(errpipe[0]);
        ::close(errpipe[1]);
        if (held.descriptors != 0) {  // set in the child alone
            struct rlimit limit;
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = held.descriptors;
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        exectavro(dir, args, envtext);
    }
    ::close(errpipe[1]);
    Ended ended;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(errpipe[0], buf, sizeof buf)) > 0) ended.err.append(buf, static_cast<std::size_t>(n));
    ::close(errpipe[0]);
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    ended.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return ended;
}

bool haskmsg() { return ::access("/proc/kmsg", F_OK) == 0; }

TEST(Unreadable, StandardOutputOnAFullDeviceFailsTheRun) {
    TempDir dir;
    copysamplerules(dir);
    copysampleentries(dir);
    const Ended run = runheld(dir.path(), {"CUP.DEF"}, Held{"/dev/full", 30, 0, {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tavro: standard output: No space left on device; what the run printed is incomplete\n"
              "tavro: 15 checked, 4 passed, 11 refused (see _TAVRO.ERR)\n");
    // The files of the run are written all the same.
    EXPECT_TRUE(exists(dir.file("_TAVRO.LST")));
    EXPECT_TRUE(exists(dir.file("_TAVRO.ERR")));
}

// Each input that a link may send to /proc/kmsg: the run ends at once, as
// for a file it cannot read, and says why.
TEST(Unreadable, AFileThatWaitsForEventsIsNotRead) {
    if (!haskmsg()) GTEST_SKIP() << "no /proc/kmsg on this host";
    const struct {
        const char* what;
        const char* link;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"an AK file", "ZZZ.DAT", {"CUP.DEF"}, 255},
        {"a captured mail file", "KMSG.TXT", {"-MKMSG.TXT", "CUP.DEF"}, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        copysamplerules(dir);
        copysampleentries(dir);
        std::filesystem::create_symlink("/proc/kmsg", dir.file(c.link));
        const Ended run = runheld(dir.path(), c.args, Held{"/dev/null", 10, 0, {}});
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(std::string("tavro: ") + c.link +
                               ": cannot be read without waiting (a file of the system, not of a user)\n"),
                  std::string::npos)
            << run.err;
    }
}

// The AK files of a folder that cannot be opened, or whose reading fails
// after three of its eight files: said with the folder and the reason, the
// files read before it checked, and the run ends with status 1 (the usage
// screen's 0 before).
TEST(Unreadable, AFolderOfAkFilesIsNoEmptyOne) {
    const struct {
        const char* what;
        const char* var;
        const char* value;
        const char* reason;
        bool partly;
    } cases[] = {
        {"not opened", "TAVRO_FAULT_DENY", "SUB", "Permission denied", false},
        {"read in part", "TAVRO_FAULT_READDIR", "SUB:3", "Input/output error", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        copysamplerules(dir);
        ASSERT_TRUE(makedir(dir.file("SUB")));
        for (const char* id : {"LANCER", "BLADE", "TITAN", "VIPER", "FALCON", "HORNET", "KAISER", "COBRA"}) {
            std::filesystem::copy(fspath(samplesdir()) / (std::string(id) + ".DAT"), dir.file(std::string("SUB/") + id + ".DAT"));
        }
        std::map<std::string, std::string> env = faultenv(0, "fail");
        env[c.var] = c.value;
        const TavroRun run = runtavro(dir.path(), {"SUB\\*.DAT", "CUP.DEF"}, env);
        EXPECT_EQ(run.status, 1);
        const std::string said =
            std::string("tavro: SUB\\: ") + c.reason + "; the AK files in it could not all be looked for\n";
        if (c.partly) {
            // Which three the folder gave first is its own order: only the count is sure.
            EXPECT_EQ(run.err.substr(0, said.size()), said) << run.err;
            EXPECT_NE(run.err.find("tavro: 3 checked, "), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, said);
        }
    }
}

// A Maildir whose cur/ cannot be read saves what new/ holds, says which
// folder and why, and ends with status 1: its messages are not "none".
TEST(Unreadable, AMaildirFolderOfMessagesIsNoEmptyOne) {
#if !TAVRO_HAS_MAILBOX
    GTEST_SKIP() << "built without the reader of Internet mail";
#else
    TempDir dir;
    std::filesystem::copy(std::string(TAVRO_MAIL_FIXTURES) + "/maildir", dir.file("Maildir"),
                          std::filesystem::copy_options::recursive);
    std::map<std::string, std::string> env = faultenv(0, "fail");
    env["TAVRO_FAULT_DENY"] = "cur";
    const TavroRun run = runtavro(dir.path(), {"-S0", "-MMAILDIR"}, env);
    EXPECT_EQ(run.status, 1);
    // Of the three sendings, the one in new/.
    EXPECT_EQ(run.err,
              "tavro: MAILDIR\\cur: Permission denied; the messages in it could not all be read\n"
              "tavro: 1 found, 1 saved\n");
#endif
}

// With few descriptors to spare the AK files are read by fewer threads:
// the run is the one with no limit, byte for byte, instead of files that
// fail at random as the reading threads use the descriptors up.
TEST(Unreadable, FewDescriptorsReadTheSameRun) {
    TempDir dir;
    copysamplerules(dir);
    const char* passing[] = {"LANCER", "HORNET", "COBRA", "BLADE"};
    for (int k = 0; k < 400; ++k) {
        std::filesystem::copy(fspath(samplesdir()) / (std::string(passing[k % 4]) + ".DAT"),
                              dir.file(text::cformat("E%04d.DAT", k)));
    }
    const TavroRun free = runtavro(dir.path(), {"CUP.DEF"}, {{"TAVRO_THREADS", "16"}});
    ASSERT_EQ(free.status, 0) << free.err;
    const std::string list = readbytes(dir.file("_TAVRO.LST"));
    for (const rlim_t few : {rlim_t{11}, rlim_t{15}}) {
        const Ended run = runheld(dir.path(), {"CUP.DEF"}, Held{"/dev/null", 30, few, {{"TAVRO_THREADS", "16"}}});
        EXPECT_EQ(run.status, 0) << few;
        EXPECT_EQ(run.err, free.err) << few;
        EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), list) << few;
    }
}

}  // namespace
}  // namespace tavro::test
