// Every write, flush, rename and stamp of two whole runs struck in turn: a
// mail download that replaces existing AK data files and their backups, and
// a sorted check run with findings. Each counted call of the program is made
// to fail once, to fail with every call after it (a disk that fills up, the
// failing write cut short), or to be preceded by a kill. After each run:
// every file is a whole version it had before or after the run, never a
// partial one; a replaced AK data file has its backup and its mail's stamp;
// a run that ends with status 0 did all that the run without faults did;
// any other run says so on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "cli/fault_support.h"
#include "cli/mail_support.h"
#include "cli/run_tavro.h"
#include "cli/sample_tournament.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;

const std::string kOldList = "old list\r\n";
const std::string kOldReport = "old report\r\n";

void copysamples(const TempDir& dir, std::initializer_list<const char*> files) {
    fs::copy(fs::path(TAVRO_SAMPLES) / "DATA", dir.file("DATA"), fs::copy_options::recursive);
    for (const char* f : files) fs::copy(fs::path(TAVRO_SAMPLES) / f, dir.file(f));
    // What an earlier run left: deleted at the start of this one.
    writebytes(dir.file("_TAVRO.LST"), kOldList);
    writebytes(dir.file("_TAVRO.ERR"), kOldReport);
}

// The sample mail into DOWN, which holds older files of three of its AKs:
// GRIFFON and JAVELIN with an earlier backup, SABER without. JAVELIN comes
// twice in the mail, so it is replaced twice. The check run then lists
// DOWN and sorts the list.
struct Download {
    static void setup(const TempDir& dir) {
        copysamples(dir, {"CUP.DEF", "GAME.LOG", "MAIL.TXT"});
        fs::create_directory(dir.file("DOWN"));
        for (const char* id : {"GRIFFON", "JAVELIN", "SABER"}) {
            writebytes(dir.file(std::string("DOWN/") + id + ".DAT"), std::string("old ") + id + "\r\n");
            setmtime(dir.file(std::string("DOWN/") + id + ".DAT"), 2026, 1, 1, 0, 0);
        }
        writebytes(dir.file("DOWN/GRIFFON.bak"), "earlier GRIFFON\r\n");
        writebytes(dir.file("DOWN/JAVELIN.bak"), "earlier JAVELIN\r\n");
    }
    static std::vector<std::string> args() { return {"-MMAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "CUP.DEF"}; }
};

// The fifteen sample AK data files checked with the sample rules: findings
// for eleven of them, the other four listed and sorted by arrival.
struct CheckRun {
    static void setup(const TempDir& dir) {
        copysamples(dir, {"CUP.DEF", "GAME.LOG"});
        copysampleentries(dir);
    }
    static std::vector<std::string> args() { return {"CUP.DEF"}; }
};

// The pilot filter's save: the pilot's last AK replaces AK000003.DAT,
// which has an earlier backup.
struct PilotSave {
    static void setup(const TempDir& dir) {
        writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") +
                                             mailak(mailfixture("AK000001", "KEI", "v1")) + "\n" +
                                             headerC("95/03/14 18:45", "TARO") +
                                             mailak(mailfixture("AK000003", "KEI", "v2")) + "\n");
        writebytes(dir.file("AK000003.DAT"), "old\r\n");
        setmtime(dir.file("AK000003.DAT"), 1995, 3, 14, 18, 44);
        writebytes(dir.file("AK000003.bak"), "earlier\r\n");
    }
    static std::vector<std::string> args() { return {"-S0", "-Mmail.txt", "-PILOTKEI", "-QY"}; }
};

struct Outcome {
    TavroRun run;
    std::map<std::string, std::string> files;
};

template <typename Scenario>
Outcome runonce(const std::map<std::string, std::string>& env, const std::vector<std::string>& more = {},
                std::function<void(const TempDir&)> check = {}) {
    TempDir dir;
    Scenario::setup(dir);
    std::vector<std::string> args = Scenario::args();
    args.insert(args.end(), more.begin(), more.end());
    Outcome o{runtavro(dir.path(), args, env), {}};
    o.files = snapshot(dir.path());
    if (check) check(dir);
    return o;
}

// The number of calls the injector counts in a run without faults.
template <typename Scenario>
long countcalls() {
    TempDir count;
    runonce<Scenario>(faultenv(0, "count", count.file("n")));
    return std::stol(readbytes(count.file("n")));
}

// What must hold after any run, struck or not, beside the scenario's own
// files: a run that ends with 0 did everything, and said nothing on
// standard error but what the run without faults says (its summary line);
// one that did not do everything said so.
void commoninvariants(const Outcome& o, const Outcome& ref, const std::string& action) {
    if (action == "kill") {
        EXPECT_EQ(o.run.status, 128 + 9);
    } else if (o.run.status == 0) {
        EXPECT_EQ(o.run.out, ref.run.out);
        EXPECT_EQ(o.run.err, ref.run.err);
        EXPECT_EQ(o.files, ref.files);
    } else {
        EXPECT_TRUE(o.run.status == 1 || o.run.status == 255) << o.run.status;
        EXPECT_TRUE(o.run.err.starts_with("tavro: ")) << o.run.err;
    }
    // The old list and report never survive as if they were this run's.
    for (const char* f : {"_TAVRO.LST", "_TAVRO.ERR"}) {
        if (o.files.count(f)) {
            EXPECT_FALSE(o.files.at(f).starts_with("old ")) << f;
        }
    }
    // The report grows at its end only: after a kill or once the disk is
    // full, what is there begins the full report. (A single failed write
    // leaves its entry out and the run says so.)
    if (action != "fail" && o.files.count("_TAVRO.ERR") && ref.files.count("_TAVRO.ERR")) {
        EXPECT_TRUE(ref.files.at("_TAVRO.ERR").starts_with(o.files.at("_TAVRO.ERR")));
    }
    // Nothing of the run's own is left behind but after a kill, and then
    // only under hidden names.
    for (const auto& [name, bytes] : o.files) {
        if (ref.files.count(name) || name == "_TAVRO.LST" || name == "_TAVRO.ERR") continue;
        const bool leftover = hidden(name) || fs::path(name).filename().string().starts_with("_TAVRO-");
        EXPECT_TRUE(leftover && action == "kill") << name;
    }
}

// A sorted list is either the whole sorted list of what was listed, or not
// sorted at all: its heading says which.
void sortedlistinvariant(const Outcome& o, const std::string& sorted, const std::string& unsorted) {
    if (!o.files.count("_TAVRO.LST")) return;
    const std::string& list = o.files.at("_TAVRO.LST");
    if (list.starts_with(crlf("ソート："))) {
        EXPECT_EQ(list, sorted);
    } else {
        EXPECT_TRUE(unsorted.starts_with(list)) << list;
    }
}

class Sweep : public ::testing::TestWithParam<const char*> {};

TEST_P(Sweep, DownloadReplacingFiles) {
    const std::string action = GetParam();
    std::map<std::string, long> refstamps;
    auto stampsof = [](std::map<std::string, long>& into) {
        return [&into](const TempDir& dir) {
            for (const char* id : {"GRIFFON", "JAVELIN", "SABER"}) {
                into[id] = mtimeofpath(dir.file(std::string("DOWN/") + id + ".DAT"));
            }
        };
    };
    const Outcome ref = runonce<Download>({}, {}, stampsof(refstamps));
    ASSERT_EQ(ref.run.status, 0);
    ASSERT_EQ(ref.run.err, "tavro: 6 found, 4 saved, 1 returned (see _TAVRO.ERR)\n");
    const long calls = countcalls<Download>();
    RecordProperty("calls", static_cast<int>(calls));  // the positions struck, in the test's XML report
    ASSERT_GT(calls, 20);

    // Each AK data file with its backup, in every state a sequence of whole
    // saves passes through (a backup first, then the file): old, earlier
    // backup, and the new texts. JAVELIN is replaced twice.
    const std::string none = "<none>";
    auto at = [&](const std::string& name) { return ref.files.at("DOWN/" + name); };
    const std::string griffon = at("GRIFFON.DAT"), saber = at("SABER.DAT");
    const std::string javelin1 = at("JAVELIN.bak"), javelin2 = at("JAVELIN.DAT");
    using Pair = std::pair<std::string, std::string>;
    const std::map<std::string, std::vector<Pair>> states{
        {"GRIFFON",
         {{"old GRIFFON\r\n", "earlier GRIFFON\r\n"}, {"old GRIFFON\r\n", "old GRIFFON\r\n"}, {griffon, "old GRIFFON\r\n"}}},
        {"SABER", {{"old SABER\r\n", none}, {"old SABER\r\n", "old SABER\r\n"}, {saber, "old SABER\r\n"}}},
        {"JAVELIN",
         {{"old JAVELIN\r\n", "earlier JAVELIN\r\n"},
          {"old JAVELIN\r\n", "old JAVELIN\r\n"},
          {javelin1, "old JAVELIN\r\n"},
          {javelin1, javelin1},
          {javelin2, javelin1},
          {javelin2, "old JAVELIN\r\n"}}},
    };
    const long oldstamp = static_cast<long>(hosttime(2026, 1, 1, 0, 0));

    int struck = 0, replaced = 0;
    for (long n = 1; n <= calls; ++n) {
        SCOPED_TRACE(action + " at call " + std::to_string(n) + " of " + std::to_string(calls));
        std::map<std::string, long> stamps;
        const Outcome o = runonce<Download>(faultenv(n, action), {}, stampsof(stamps));
        commoninvariants(o, ref, action);
        struck += o.run.status != 0;
        for (const auto& [id, allowed] : states) {
            const std::string dat = "DOWN/" + id + ".DAT", bak = "DOWN/" + id + ".bak";
            ASSERT_TRUE(o.files.count(dat)) << dat;
            const Pair now{o.files.at(dat), o.files.count(bak) ? o.files.at(bak) : none};
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), now), allowed.end()) << id;
            // A file replaced carries its mail's date, set before it took
            // the old one's place: never the time of the run.
            const long stamp = stamps.at(id);
            if (now.first == allowed.front().first) {
                EXPECT_EQ(stamp, oldstamp) << id;
            } else {
                ++replaced;
                if (now.first == ref.files.at(dat)) {
                    EXPECT_EQ(stamp, refstamps.at(id)) << id;
                } else {
                    EXPECT_GT(stamp, oldstamp) << id;  // JAVELIN's first sending, the earlier mail
                    EXPECT_LT(stamp, refstamps.at(id)) << id;
                }
            }
        }
    }
    // The sweep struck the runs it meant to.
    EXPECT_GT(replaced, 0);
    EXPECT_GT(struck, action == "kill" ? int(calls) - 1 : 0);
}

TEST_P(Sweep, SortedCheckRun) {
    const std::string action = GetParam();
    const Outcome ref = runonce<CheckRun>({});
    ASSERT_EQ(ref.run.status, 0);
    ASSERT_TRUE(ref.files.at("_TAVRO.LST").starts_with(crlf("ソート：")));
    // The list as written before the sort (-S4 writes it and sorts nothing).
    const Outcome unsorted = runonce<CheckRun>({}, {"-S4"});
    ASSERT_EQ(unsorted.files.at("_TAVRO.ERR"), ref.files.at("_TAVRO.ERR"));
    const long calls = countcalls<CheckRun>();
    RecordProperty("calls", static_cast<int>(calls));  // the positions struck, in the test's XML report
    ASSERT_GT(calls, 10);
    int struck = 0;
    for (long n = 1; n <= calls; ++n) {
        SCOPED_TRACE(action + " at call " + std::to_string(n) + " of " + std::to_string(calls));
        const Outcome o = runonce<CheckRun>(faultenv(n, action));
        commoninvariants(o, ref, action);
        sortedlistinvariant(o, ref.files.at("_TAVRO.LST"), unsorted.files.at("_TAVRO.LST"));
        // A run that went through every AK but could not write all its
        // findings into the report says that of the report.
        if (o.run.status == 1 && o.files.count("_TAVRO.ERR") &&
            o.files.at("_TAVRO.ERR") != ref.files.at("_TAVRO.ERR")) {
            EXPECT_NE(o.run.err.find("_TAVRO.ERR"), std::string::npos) << o.run.err;
        }
        struck += o.run.status != 0;
    }
    EXPECT_GT(struck, action == "kill" ? int(calls) - 1 : 0);
}

TEST_P(Sweep, PilotFilterSave) {
    const std::string action = GetParam();
    long refstamp = 0;
    const Outcome ref = runonce<PilotSave>({}, {}, [&](const TempDir& d) { refstamp = mtimeofpath(d.file("AK000003.DAT")); });
    ASSERT_EQ(ref.run.status, 0);
    const std::string saved = savedak(mailfixture("AK000003", "KEI", "v2"));
    ASSERT_EQ(ref.files.at("AK000003.DAT"), saved);
    const long calls = countcalls<PilotSave>();
    RecordProperty("calls", static_cast<int>(calls));  // the positions struck, in the test's XML report
    using Pair = std::pair<std::string, std::string>;
    const std::vector<Pair> states{{"old\r\n", "earlier\r\n"}, {"old\r\n", "old\r\n"}, {saved, "old\r\n"}};
    for (long n = 1; n <= calls; ++n) {
        SCOPED_TRACE(action + " at call " + std::to_string(n) + " of " + std::to_string(calls));
        long stamp = 0;
        const Outcome o = runonce<PilotSave>(faultenv(n, action), {},
                                             [&](const TempDir& d) { stamp = mtimeofpath(d.file("AK000003.DAT")); });
        commoninvariants(o, ref, action);
        const Pair now{o.files.at("AK000003.DAT"), o.files.at("AK000003.bak")};
        EXPECT_NE(std::find(states.begin(), states.end(), now), states.end());
        EXPECT_EQ(stamp, now.first == saved ? refstamp : static_cast<long>(hosttime(1995, 3, 14, 18, 44)));
        // "Saved." only for a file that was.
        if (o.run.out.find("Saved.") != std::string::npos) {
            EXPECT_EQ(now.first, saved);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, Sweep, ::testing::Values("fail", "full", "kill"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tavro::test
