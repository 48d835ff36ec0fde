// A run stopped from outside (SIGINT, SIGTERM, SIGHUP) in the middle of its
// work: the new texts not yet in place, the work file in TEMP and a list
// still being written go with it; every save already in place stays whole;
// the run ends by the signal. And what a run killed outright left behind is
// removed by the next run that holds the folder, unless a living run holds
// it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cli/fault_support.h"
#include "cli/mail_support.h"
#include "cli/run_tavro.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;


std::string aknamed(int n) { return text::cformat("M%04d", n); }

// Every file of the folder is whole: the mail, and AKs as they were sent.
void expectonlywhole(const TempDir& dir, int sent) {
    for (const auto& [name, bytes] : snapshot(dir.path())) {
        EXPECT_FALSE(hidden(name)) << name;
        if (name == "mail.txt") continue;
        bool known = false;
        for (int n = 1; n <= sent && !known; ++n) {
            if (name == aknamed(n) + ".DAT") {
                known = true;
                EXPECT_EQ(bytes, savedak(mailfixture(aknamed(n)))) << name;
            }
        }
        EXPECT_TRUE(known) << "left behind: " << name;
    }
}

struct Stop {
    int sig;
    long at;            // the counted call the run is stopped after
    const char* calls;  // the kinds counted
    bool someplaced;    // saves have taken their places by then
};

TEST(Interrupt, ADownloadStoppedLeavesItsSavesAndNothingElse) {
    // 40 AKs: each is written to the work file (40 writes), then written
    // again as its new text (40 more), then the texts are renamed in turn.
    const Stop stops[] = {
        {SIGINT, 1, "write", false},    // the work file's first AK
        {SIGTERM, 20, "write", false},  // half-way through the scan
        {SIGHUP, 60, "write", false},   // new texts waiting for their places
        {SIGINT, 70, "write", false},
        {SIGTERM, 1, "rename", true},   // the first save in place
        {SIGINT, 25, "rename", true},   // the others half put in place
        {SIGHUP, 39, "rename", true},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(testing::Message() << "signal " << stop.sig << " after " << stop.calls << " " << stop.at);
        TempDir temp, dir;
        writebytes(dir.file("mail.txt"), mailof("M", 40));
        Pause pause;
        std::map<std::string, std::string> env = pause.env(stop.at, stop.calls);
        env["TEMP"] = temp.path();
        Started run = starttavro(dir.path(), {"-S0", "-Mmail.txt"}, env);
        ASSERT_TRUE(pause.reached(run));
        ASSERT_EQ(::kill(run.pid, stop.sig), 0);
        EXPECT_EQ(finish(run), 128 + stop.sig);
        EXPECT_TRUE(fs::is_empty(temp.path()));
        expectonlywhole(dir, 40);
        if (stop.someplaced) {
            EXPECT_EQ(readbytes(dir.file("M0001.DAT")), savedak(mailfixture("M0001")));
        }
    }
}

TEST(Interrupt, ACheckRunStoppedLeavesNoList) {
    // The list's lines go out together at the end of the walk; a sorted list
    // is then written anew beside it and put in its place. A prompted
    // download lists the mail's AKs first, one line at a time, after each
    // AK's text in the work file.
    struct Case {
        int sig;
        std::vector<std::string> args;
        long at;
    };
    const Case cases[] = {
        {SIGINT, {"-S0", "-W"}, 1},
        {SIGTERM, {"-S1", "-W"}, 1},
        {SIGHUP, {"-S1", "-W"}, 2},  // the sorted list, beside the first
        {SIGTERM, {"-S0", "mail.txt"}, 2},
        {SIGINT, {"-S0", "mail.txt"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.sig << " after write " << c.at);
        TempDir dir;
        for (int n = 1; n <= 100; ++n) writebytes(dir.file(text::cformat("A%04d.DAT", n)), AkFixture().bytes());
        writebytes(dir.file("mail.txt"), mailof("M", 5));
        const auto before = snapshot(dir.path());
        Pause pause;
        Started run = starttavro(dir.path(), c.args, pause.env(c.at, "write"));
        ASSERT_TRUE(pause.reached(run));
        ASSERT_EQ(::kill(run.pid, c.sig), 0);
        EXPECT_EQ(finish(run), 128 + c.sig);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// A file as old as a file left by a run that was killed a while ago.
void makeold(const std::string& path, const std::string& bytes) {
    writebytes(path, bytes);
    struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(Interrupt, ALaterRunRemovesWhatAKilledRunLeft) {
    TempDir temp, dir;
    writebytes(dir.file("mail.txt"), mailof("M", 3));
    // Left by killed runs: a new text of an AK, of a backup and of a list,
    // in the folder this run locks; a work file in TEMP.
    const std::string left[] = {".M0001.DAT.a1B2c3", ".M0002.bak.XyZ789", "._TAVRO.LST.Q0w9E8"};
    for (const std::string& name : left) makeold(dir.file(name), "half");
    makeold(temp.file("_TAVRO-K1LL3D.$$$"), "half");
    // Not the program's: they stay.
    const std::string others[] = {".notes.txt.abcdef", ".M0001.DAT.abc", "_TAVRO-LIVE.$$$", "_TAVRO-abcdef.$$$"};
    for (const std::string& name : others) makeold(dir.file(name), "mine");
    makeold(temp.file("_TAVRO-abcdef.$$$"), "lower case: not a tag");
    makeold(temp.file("_TAVRO-ABCDEF.tmp"), "another extension");
    // A living run's work file: held, so it stays too.
    makeold(temp.file("_TAVRO-L1V1NG.$$$"), "living");
    const int held = ::open(temp.file("_TAVRO-L1V1NG.$$$").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    TavroRun run = runtavro(dir.path(), {"-S0", "-Mmail.txt"}, {{"TEMP", temp.path()}});
    ::close(held);
    EXPECT_EQ(run.status, 0);
    for (const std::string& name : left) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    for (const std::string& name : others) EXPECT_EQ(readbytes(dir.file(name)), "mine") << name;
    EXPECT_FALSE(fs::exists(temp.file("_TAVRO-K1LL3D.$$$")));
    EXPECT_EQ(readbytes(temp.file("_TAVRO-abcdef.$$$")), "lower case: not a tag");
    EXPECT_EQ(readbytes(temp.file("_TAVRO-ABCDEF.tmp")), "another extension");
    EXPECT_EQ(readbytes(temp.file("_TAVRO-L1V1NG.$$$")), "living");
}

}  // namespace
}  // namespace tavro::test
