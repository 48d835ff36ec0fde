// The AKs of one mail scan take their places together, after the scan: a
// file that fails then is said, counted and reported as not saved, and the
// scan's other saves stand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/fault_support.h"
#include "cli/mail_support.h"
#include "cli/run_tavro.h"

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
        const nlohmann::json report = nlohmann::json::parse(readbytes(dir.file("r.json")));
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

}  // namespace
}  // namespace tavro::test
