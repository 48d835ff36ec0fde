// The AKs of one mail scan take their places together, after the scan: a
// file that fails then is said, counted and reported as not saved, and the
// scan's other saves stand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/resource.h>

#include "cli/fault_support.h"
#include "cli/mail_support.h"
#include "cli/run_tavro.h"
#include "support/runfiles.h"

namespace tavro::test {
namespace {

class SaveBatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(makedir(dir.file("DOWN")));
        writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(first) + "\n" +
                                             headerC("95/03/13 10:00", "HANAKO") + mailak(second) + "\n" +
                                             headerC("95/03/14 18:45", "JIRO") + mailak(third) + "\n");
    }

    TavroRun download(const std::map<std::string, std::string>& env) {
        return runtavro(dir.path(), {"-Mmail.txt", "DOWN\\", "--report", "r.json"}, env);
    }

    // The fates of the report's AKs, in order.
    std::vector<std::string> fates() {
        std::vector<std::string> out;
        const nlohmann::json report = readreport(dir.file("r.json"));
        for (const auto& ak : report["aks"]) {
            out.push_back(ak["outcome"].get<std::string>());
        }
        return out;
    }

    TempDir dir;
    const AkFixture first = mailfixture("AK000001"), second = mailfixture("AK000002"), third = mailfixture("AK000003");
};

TEST_F(SaveBatch, FileThatCannotBeFlushedIsNotSavedAndTheOthersAre) {
    const TavroRun clean = download({});
    ASSERT_EQ(clean.status, 0) << clean.err;
    ASSERT_EQ(clean.err, "tavro: 3 found, 3 saved\n");
    EXPECT_EQ(fates(), (std::vector<std::string>{"saved", "saved", "saved"}));
    for (const char* f : {"DOWN/AK000001.DAT", "DOWN/AK000002.DAT", "DOWN/AK000003.DAT", "r.json"}) {
        std::remove(dir.file(f).c_str());
    }

    // The second file's flush fails: the scan had counted it as saved.
    std::map<std::string, std::string> env = faultenv(2, "fail");
    env["TAVRO_FAULT_CALLS"] = "fsync";
    const TavroRun run = download(env);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, clean.out);
    EXPECT_EQ(run.err,
              "tavro: DOWN\\AK000002.DAT: No space left on device; the AK was not saved\n"
              "tavro: 3 found, 2 saved\n");
    EXPECT_EQ(fates(), (std::vector<std::string>{"saved", "notSaved", "saved"}));
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000001.DAT")), savedak(first));
    EXPECT_FALSE(exists(dir.file("DOWN/AK000002.DAT")));
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000003.DAT")), savedak(third));
    EXPECT_EQ(mtimeof(dir.file("DOWN/AK000003.DAT")), "1995-03-14 18:45:00");
    // Nothing of the failed save is left behind.
    const std::map<std::string, std::string> files = snapshot(dir.path());
    for (const auto& [name, bytes] : files) EXPECT_FALSE(hidden(name) || name.find("_TAVRO-") != std::string::npos) << name;
}

TEST_F(SaveBatch, AkThatCannotBeTakenLeavesTheSavesBeforeAndAfterIt) {
    // The second AK's ID is too long: it is passed over, and the first and
    // third are saved and stamped, reported as saved; nothing is left over.
    const AkFixture toolong = mailfixture("AK00000200000000X");
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(first) + "\n" +
                                         headerC("95/03/13 10:00", "HANAKO") + mailak(toolong) + "\n" +
                                         headerC("95/03/14 18:45", "JIRO") + mailak(third) + "\n");
    const TavroRun run = download({});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("IDが長すぎます。:AK00000200000000X\n"), std::string::npos) << run.out;
    EXPECT_EQ(fates(), (std::vector<std::string>{"saved", "notRead", "saved"}));
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000001.DAT")), savedak(first));
    EXPECT_EQ(mtimeof(dir.file("DOWN/AK000001.DAT")), "1995-03-12 21:33:00");
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000003.DAT")), savedak(third));
    EXPECT_EQ(mtimeof(dir.file("DOWN/AK000003.DAT")), "1995-03-14 18:45:00");
    for (const auto& [name, bytes] : snapshot(dir.path())) {
        EXPECT_FALSE(hidden(name) || name.find("_TAVRO-") != std::string::npos) << name;
    }
}

// A name sent again is put in place alone, the other names left pending:
// after A, B, A', B' into an empty folder each backup holds the first
// sending, which a batch that forgot B was pending would lose.
TEST_F(SaveBatch, EachNameSentTwiceKeepsItsFirstSendingAsTheBackup) {
    const AkFixture a2 = mailfixture("AK000001", "ケイ", "二度目"), b2 = mailfixture("AK000002", "ケイ", "二度目");
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(first) + "\n" +
                                         headerC("95/03/13 10:00", "HANAKO") + mailak(second) + "\n" +
                                         headerC("95/03/14 18:45", "TARO") + mailak(a2) + "\n" +
                                         headerC("95/03/15 09:10", "HANAKO") + mailak(b2) + "\n");
    const TavroRun run = download({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tavro: 4 found, 4 saved\n");
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000001.DAT")), savedak(a2));
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000001.bak")), savedak(first));
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000002.DAT")), savedak(b2));
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000002.bak")), savedak(second));
    EXPECT_EQ(mtimeof(dir.file("DOWN/AK000002.DAT")), "1995-03-15 09:10:00");
}

// Two AKs that replace saved files: every backup takes its place, the
// folder is synced, and only then do the files they keep take theirs, so
// that no crash can leave a file replaced whose backup is not yet durable.
TEST_F(SaveBatch, BackupsAreDurableBeforeTheirFilesTakeThePlace) {
    for (const char* f : {"DOWN/AK000001.DAT", "DOWN/AK000002.DAT"}) {
        writebytes(dir.file(f), "old\r\n");
        setmtime(dir.file(f), 1990, 1, 1, 0, 0);
    }
    std::map<std::string, std::string> env = faultenv(0, "fail");
    env["TAVRO_FAULT_LOG"] = dir.file("calls.log");
    const TavroRun run = download(env);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000001.bak")), "old\r\n");
    // The calls on the download folder, a rename by its target.
    std::vector<std::string> calls;
    for (const LoggedCall& c : loggedcalls(dir.file("calls.log"))) {
        if (c.what == "rename" && c.two != "r.json") calls.push_back("rename to " + c.two);
        if (c.what == "syncdir" && c.one == "DOWN") calls.push_back("sync DOWN");
    }
    // A file without a backup takes its place with the backups.
    EXPECT_EQ(calls, (std::vector<std::string>{"rename to AK000001.bak", "rename to AK000002.bak",
                                               "rename to AK000003.DAT", "sync DOWN", "rename to AK000001.DAT",
                                               "rename to AK000002.DAT", "sync DOWN"}));
}

// A backup whose text cannot be flushed is the file the message names, not
// the AK's file, which is then never put in place.
TEST_F(SaveBatch, AFailedBackupIsNamedAsTheFileThatFailed) {
    writebytes(dir.file("DOWN/AK000001.DAT"), "old\r\n");
    setmtime(dir.file("DOWN/AK000001.DAT"), 1990, 1, 1, 0, 0);
    std::map<std::string, std::string> env = faultenv(1, "fail");
    env["TAVRO_FAULT_CALLS"] = "fsync";
    const TavroRun run = download(env);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tavro: DOWN\\AK000001.bak: No space left on device; the AK was not saved as DOWN\\AK000001.DAT\n"
              "tavro: 3 found, 2 saved\n");
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000001.DAT")), "old\r\n");
    EXPECT_FALSE(exists(dir.file("DOWN/AK000001.bak")));
    EXPECT_EQ(readbytes(dir.file("DOWN/AK000002.DAT")), savedak(second));
}

// A mail of 64 AKs that all replace saved files: 128 files wait to take
// their places, more than a process of 100 descriptors may hold at once.
// The batch puts them in place as it goes, and every AK is saved.
TEST_F(SaveBatch, DescriptorsStayBoundedWhateverTheMailHolds) {
    std::string mail;
    for (int n = 1; n <= 64; ++n) {
        const std::string id = text::cformat("AK%06d", n);
        mail += headerC("95/03/12 21:33", "TARO") + mailak(mailfixture(id)) + "\n";
        writebytes(dir.file("DOWN/" + id + ".DAT"), "old\r\n");
        setmtime(dir.file("DOWN/" + id + ".DAT"), 1990, 1, 1, 0, 0);
    }
    writebytes(dir.file("mail.txt"), mail);
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit few = saved;
    few.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);  // the program inherits it
    const TavroRun run = runtavro(dir.path(), {"-Mmail.txt", "DOWN\\"});
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tavro: 64 found, 64 saved\n");
    for (int n = 1; n <= 64; ++n) {
        const std::string id = text::cformat("AK%06d", n);
        EXPECT_EQ(readbytes(dir.file("DOWN/" + id + ".DAT")), savedak(mailfixture(id))) << id;
        EXPECT_EQ(readbytes(dir.file("DOWN/" + id + ".bak")), "old\r\n") << id;
    }
}

}  // namespace
}  // namespace tavro::test
