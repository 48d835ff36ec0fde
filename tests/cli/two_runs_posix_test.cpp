// Two runs of the program at the same time: downloads into two folders that
// share TEMP never take each other's AKs, a download beside a check run in
// the same folder never cuts the check run's list, and a run that finds its
// folder taken waits for it and says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "cli/fault_support.h"
#include "cli/mail_support.h"
#include "cli/run_tavro.h"
#include "support/runfiles.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;



const std::string kWaited = "tavro: another run of tavro works in the current folder; waiting until it ends\n";

// A waiting run's line names the holder of the folder: its process, and
// when that started. The line without that part, once it is checked to
// name `holder`.
std::string holderchecked(const std::string& line, pid_t holder) {
    static const std::regex named(" \\(process ([0-9]+), started 20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]\\)");
    std::smatch m;
    if (!std::regex_search(line, m, named)) return "no holder named: " + line;
    if (m[1] != std::to_string(holder)) return "holder " + m[1].str() + ", not " + std::to_string(holder) + ": " + line;
    return m.prefix().str() + m.suffix().str();
}

// The folder held as another run holds it (its lock taken); its descriptor,
// or -1.
int holdfolder(const std::string& folder) {
    const int held = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (held >= 0 && ::flock(held, LOCK_EX) != 0) {
        ::close(held);
        return -1;
    }
    return held;
}

void expectsaved(const TempDir& dir, const std::string& prefix, int count) {
    for (int n = 1; n <= count; ++n) {
        const std::string id = prefix + text::cformat("%04d", n);
        ASSERT_EQ(readbytes(dir.file(id + ".DAT")), savedak(mailfixture(id))) << id;
    }
}

// Every line of the list, numbered from 1 without a gap or a repeat.
void expectwholelist(const std::string& list, int count) {
    ASSERT_EQ(listlines(list), count);
    std::size_t at = 0;
    for (int n = 1; n <= count; ++n) {
        ASSERT_EQ(list.compare(at, 3, text::cformat("%2d ", n).substr(0, 3)), 0) << n;
        at = list.find('\n', at) + 1;
    }
}

TEST(TwoRuns, DownloadsSharingTempKeepTheirOwnAks) {
    TempDir temp, one, two;
    writebytes(one.file("mail.txt"), mailof("ONE", 5));
    writebytes(two.file("mail.txt"), mailof("TWO", 5));
    // The first download stops right after writing its first AK to its
    // work file; the second runs from start to end meanwhile, in the same
    // TEMP; then the first goes on.
    Pause pause;
    std::map<std::string, std::string> env = pause.env(1, "write");
    env["TEMP"] = temp.path();
    Started first = starttavro(one.path(), {"-S0", "-Mmail.txt"}, env);
    ASSERT_TRUE(pause.reached(first));
    TavroRun second = runtavro(two.path(), {"-S0", "-Mmail.txt"}, {{"TEMP", temp.path()}});
    EXPECT_EQ(second.status, 0);
    pause.letgo();
    std::string err;
    EXPECT_EQ(finish(first, &err), 0);
    EXPECT_EQ(err + second.err, "tavro: 5 found, 5 saved\ntavro: 5 found, 5 saved\n");
    expectsaved(one, "ONE", 5);
    expectsaved(two, "TWO", 5);
    EXPECT_TRUE(fs::is_empty(temp.path()));

    // And both free at once, over more AKs.
    TempDir three, four;
    writebytes(three.file("mail.txt"), mailof("THR", 60));
    writebytes(four.file("mail.txt"), mailof("FOU", 60));
    Started a = starttavro(three.path(), {"-S0", "-Mmail.txt"}, {{"TEMP", temp.path()}});
    Started b = starttavro(four.path(), {"-S0", "-Mmail.txt"}, {{"TEMP", temp.path()}});
    EXPECT_EQ(finish(a), 0);
    EXPECT_EQ(finish(b), 0);
    expectsaved(three, "THR", 60);
    expectsaved(four, "FOU", 60);
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST(TwoRuns, DownloadBesideACheckRunWaitsForIt) {
    // A check run stops where it writes its list (its lines go out
    // together); a download into the same folder, started then, waits for
    // it and says so, instead of deleting the list under it. Both end well,
    // and the list is whole.
    TempDir dir;
    for (int n = 1; n <= 100; ++n) writebytes(dir.file(text::cformat("A%04d.DAT", n)), AkFixture().bytes());
    writebytes(dir.file("mail.txt"), mailof("M", 30));
    Pause pause;
    Started check = starttavro(dir.path(), {"-S0", "-W"}, pause.env(1, "write"));
    ASSERT_TRUE(pause.reached(check));
    Started mail = starttavro(dir.path(), {"-S0", "-Mmail.txt"});
    EXPECT_EQ(holderchecked(errline(mail), check.pid), kWaited);
    pause.letgo();
    std::string errcheck, errmail;
    EXPECT_EQ(finish(check, &errcheck), 0);
    EXPECT_EQ(finish(mail, &errmail), 0);
    EXPECT_EQ(errcheck + errmail,
              "tavro: 0 checked, 0 passed, 0 refused, 100 listed unchecked\ntavro: 30 found, 30 saved\n");
    // The download came last: its list names every file, its own too.
    expectwholelist(readbytes(dir.file("_TAVRO.LST")), 130);
    expectsaved(dir, "M", 30);
}

TEST(TwoRuns, ARunWaitsForTheFolderAndSaysSo) {
    TempDir dir;
    writebytes(dir.file("A.DAT"), AkFixture().bytes());
    writebytes(dir.file("_TAVRO.LST"), "old list\r\n");
    // Another run holds the folder.
    const int held = holdfolder(dir.path());
    ASSERT_GE(held, 0);
    Started run = starttavro(dir.path(), {"-S0", "-W"});
    EXPECT_EQ(holderchecked(errline(run), ::getpid()), kWaited);
    // Waiting: it has not ended, and has not touched the folder.
    int wstatus = 0;
    EXPECT_EQ(::waitpid(run.pid, &wstatus, WNOHANG), 0);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), "old list\r\n");
    ::close(held);
    std::string rest;
    EXPECT_EQ(finish(run, &rest), 0);
    EXPECT_EQ(rest, "tavro: 0 checked, 0 passed, 0 refused, 1 listed unchecked\n");
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf(" 1 A        ブレイド  ／ケイ       ( KAI      ) メモ         \n"));
}

TEST(TwoRuns, TheDownloadFolderIsHeldToo) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("down").c_str(), 0777), 0);
    writebytes(dir.file("mail.txt"), mailof("AK", 1));
    const int held = holdfolder(dir.file("down"));
    ASSERT_GE(held, 0);
    Started run = starttavro(dir.path(), {"-S0", "-Mmail.txt", "DOWN\\"});
    EXPECT_EQ(holderchecked(errline(run), ::getpid()), "tavro: another run of tavro works in DOWN\\; waiting until it ends\n");
    EXPECT_FALSE(exists(dir.file("down/AK0001.DAT")));
    ::close(held);
    EXPECT_EQ(finish(run), 0);
    EXPECT_EQ(readbytes(dir.file("down/AK0001.DAT")), savedak(mailfixture("AK0001")));
    // The lock is on the folder itself: nothing was added to it.
    EXPECT_EQ(snapshot(dir.file("down")).size(), 1u);
}

// The pilot filter's file may lie in a folder of its own: that folder is
// held as the download folder is.
TEST(TwoRuns, ThePilotFiltersFolderIsHeldToo) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("mine").c_str(), 0777), 0);
    writebytes(dir.file("mail.txt"), headerC("26/11/02 09:15", "TARO") + mailak(mailfixture("AK0001", "KEI")) + "\n");
    const int held = holdfolder(dir.file("mine"));
    ASSERT_GE(held, 0);
    Started run = starttavro(dir.path(), {"-S0", "-Mmail.txt", "-PILOTKEI", "MINE\\KEI.AK"});
    EXPECT_EQ(holderchecked(errline(run), ::getpid()), "tavro: another run of tavro works in MINE\\; waiting until it ends\n");
    EXPECT_FALSE(exists(dir.file("mine/KEI.AK")));
    ::close(held);
    EXPECT_EQ(finish(run), 0);
    EXPECT_EQ(readbytes(dir.file("mine/KEI.AK")), savedak(mailfixture("AK0001", "KEI")));
}

// The exit status of `run` if it ends within `seconds`, its standard error
// in `*err`; -1, with the run killed, if it does not.
int endswithin(Started& run, int seconds, std::string* err) {
    int wstatus = 0;
    for (int waited = 0; ::waitpid(run.pid, &wstatus, WNOHANG) == 0; waited += 50) {
        if (waited >= seconds * 1000) {
            ::kill(run.pid, SIGKILL);
            ::waitpid(run.pid, &wstatus, 0);
            ::close(run.err);
            return -1;
        }
        ::usleep(50 * 1000);
    }
    char buf[4096];
    ssize_t n;
    while ((n = ::read(run.err, buf, sizeof buf)) > 0) err->append(buf, static_cast<std::size_t>(n));
    ::close(run.err);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// --no-wait: a folder another run holds ends this run at once, with the
// holder named and status 1, and nothing of the folder touched.
TEST(TwoRuns, NoWaitEndsTheRunInstead) {
    TempDir dir;
    writebytes(dir.file("A.DAT"), AkFixture().bytes());
    writebytes(dir.file("_TAVRO.LST"), "old list\r\n");
    const int held = holdfolder(dir.path());
    ASSERT_GE(held, 0);
    Started run = starttavro(dir.path(), {"--no-wait", "-S0", "-W"});
    std::string err;
    const int status = endswithin(run, 20, &err);
    ::close(held);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(holderchecked(err, ::getpid()),
              "tavro: another run of tavro works in the current folder; not waiting (--no-wait)\n");
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), "old list\r\n");
}

// Two downloads crosswise, each run in one folder saving into the other's:
// the folders are locked in one order whatever each run names first, so
// both end. The test holds A while both start, so that the second has taken
// B (its own folder) when the first gets A: locks taken in the order named
// would leave each waiting for the other for ever.
TEST(TwoRuns, DownloadsCrosswiseBothEnd) {
    TempDir top;
    ASSERT_TRUE(makedir(top.file("A")));
    ASSERT_TRUE(makedir(top.file("B")));
    writebytes(top.file("A/mail.txt"), mailof("INB", 3));
    writebytes(top.file("B/mail.txt"), mailof("INA", 3));
    const int held = holdfolder(top.file("A"));
    ASSERT_GE(held, 0);
    Started first = starttavro(top.file("A"), {"-S0", "-Mmail.txt", "..\\B\\"});
    const std::string firstwaits = errline(first);
    Started second = starttavro(top.file("B"), {"-S0", "-Mmail.txt", "..\\A\\"});
    const std::string secondwaits = errline(second);
    EXPECT_NE(firstwaits.find("waiting until it ends"), std::string::npos) << firstwaits;
    EXPECT_NE(secondwaits.find("waiting until it ends"), std::string::npos) << secondwaits;
    ::close(held);
    std::string errfirst, errsecond;
    EXPECT_EQ(endswithin(first, 20, &errfirst), 0) << "the first run did not end";
    EXPECT_EQ(endswithin(second, 20, &errsecond), 0) << "the second run did not end";
    EXPECT_NE(errfirst.find("3 found, 3 saved"), std::string::npos) << errfirst;
    EXPECT_NE(errsecond.find("3 found, 3 saved"), std::string::npos) << errsecond;
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(exists(top.file(text::cformat("B/INB%04d.DAT", n))));
        EXPECT_TRUE(exists(top.file(text::cformat("A/INA%04d.DAT", n))));
    }
}

}  // namespace
}  // namespace tavro::test
