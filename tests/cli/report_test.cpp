// The report of a run (--report FILE) and the summary line on standard error,
// as a user meets them: the sample tournament checked and downloaded, the
// report read back as JSON, and the run's own files compared byte for byte
// with a run that wrote no report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "cli/cli_support.h"
#ifndef _WIN32
#include "cli/fault_support.h"
#endif
#include "cli/mail_support.h"
#include "cli/run_tavro.h"
#include "cli/sample_tournament.h"
#include "platform/unicode.h"
#include "support/runfiles.h"
#include "text/cformat.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Env = std::map<std::string, std::string>;

// The files of a directory, by name.
std::set<std::string> filesin(const TempDir& dir) {
    std::set<std::string> names;
    for (const std::string& name : listdir(dir.path())) names.insert(name);
    return names;
}

// What each AK of a report became, in run order: "ID:outcome".
std::vector<std::string> outcomes(const Json& doc) {
    std::vector<std::string> out;
    for (const Json& ak : doc["aks"]) {
        out.push_back(ak["id"].get<std::string>() + ":" + (ak["outcome"].is_null() ? "-" : ak["outcome"].get<std::string>()));
    }
    return out;
}

const std::string kCheckSummary = "tavro: 15 checked, 4 passed, 11 refused (see _TAVRO.ERR)\n";

class Report : public ::testing::Test {
protected:
    Report() { copysamplerules(dir); }

    TavroRun run(const std::vector<std::string>& args, const Env& env = {}, const std::string& input = "") {
        return runtavro(dir.path(), args, env, input);
    }
    Json json(const std::string& name) { return readreport(dir.file(name)); }
    void forget() {
        for (const char* f : {"_TAVRO.LST", "_TAVRO.ERR"}) fs::remove(dir.file(f));
    }

    TempDir dir;
};

// A report changes no byte of what the run prints or writes; only the
// report file is added, and the summary line is the same.
TEST_F(Report, ChangesNothingOfTheRun) {
    copysampleentries(dir);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"CUP.DEF"}, {"-CHK", "CUP.DEF"},
                                                 {"-S2", "CUP.DEF"}, {"-S0", "-W", "*.DAT"}}) {
        forget();
        const std::set<std::string> before = filesin(dir);
        const TavroRun plain = run(args);
        const std::string list = readbytes(dir.file("_TAVRO.LST")), err = readbytes(dir.file("_TAVRO.ERR"));
        std::set<std::string> written = filesin(dir);
        forget();
        std::vector<std::string> withreport = {"--report", "r.json"};
        withreport.insert(withreport.end(), args.begin(), args.end());
        withreport.push_back("--report=r.html");
        const TavroRun reported = run(withreport);
        EXPECT_EQ(reported.out, plain.out) << args[0];
        EXPECT_EQ(reported.err, plain.err) << args[0];
        EXPECT_EQ(reported.status, plain.status) << args[0];
        EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), list) << args[0];
        EXPECT_EQ(readbytes(dir.file("_TAVRO.ERR")), err) << args[0];
        written.insert({"r.json", "r.html"});
        EXPECT_EQ(filesin(dir), written) << args[0];
        fs::remove(dir.file("r.json"));
        fs::remove(dir.file("r.html"));
        EXPECT_EQ(before.count("r.json"), 0u);
    }
}

TEST_F(Report, SummaryLineEndsEveryCheckRun) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;  // the sample AKs in the directory
        Env env;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"CUP.DEF"}, {"*"}, {}, kCheckSummary},
        {{"CUP.DEF"}, {"LANCER.DAT", "BLADE.DAT"}, {}, "tavro: 2 checked, 2 passed, 0 refused\n"},
        {{"-CHK", "CUP.DEF"}, {}, {}, "tavro: 0 checked, 0 passed, 0 refused\n"},
        // Without weapon data nothing is checked: the AKs are only listed.
        {{"-W"}, {"LANCER.DAT"}, {}, "tavro: 0 checked, 0 passed, 0 refused, 1 listed unchecked\n"},
        {{"CUP.DEF"}, {"*"}, {{"TAVRO_QUIET", "1"}}, ""},
        // The usage screen ends a run that found nothing to check, with no
        // summary but the note that no file matched.
        {{"CUP.DEF"}, {}, {}, "tavro: *.dat: no file matches the pattern\n"},
    };
    for (const Case& c : cases) {
        for (const auto& e : fs::directory_iterator(fspath(dir.path()))) {
            if (e.path().extension() == ".DAT") fs::remove(e.path());
        }
        if (!c.files.empty() && c.files[0] == "*") {
            copysampleentries(dir);
        } else {
            for (const std::string& f : c.files) fs::copy(fspath(samplesdir()) / f, dir.file(f));
        }
        const TavroRun r = run(c.args, c.env);
        EXPECT_EQ(r.err, c.err) << c.args[0] << " " << c.files.size();
        EXPECT_EQ(r.status, 0);
    }
}

// Every entry of the error report is a finding of its AK in the report, in
// the order written, with the entry's list line, message and detail lines;
// the first-weapon finding that only the console shows is there too.
TEST_F(Report, FindingsAreTheErrorReportsEntriesAndTheConsolesLines) {
    copysampleentries(dir);
    const TavroRun r = run({"CUP.DEF", "--report", "r.json"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, kCheckSummary);
    const Json doc = json("r.json");

    std::string entries;
    std::vector<std::string> console;
    for (const Json& ak : doc["aks"]) {
        for (const Json& f : ak["findings"]) {
            // No message: an entry without text (HORNET's second).
            std::string lines = f["message"].is_null() ? "" : f["message"].get<std::string>() + "\n";
            for (const Json& d : f["details"]) lines += d.get<std::string>() + "\n";
            EXPECT_TRUE(f["written"].get<bool>());
            if (f["origin"] == "console") {
                console.push_back(ak["id"].get<std::string>() + ":" + lines);
                continue;
            }
            const std::string listline = f["listLine"].get<std::string>();
            // The entry's list line names its own AK.
            EXPECT_EQ(std::stoi(listline.substr(0, 2)), ak["number"].get<int>());
            EXPECT_EQ(listline.substr(3, ak["id"].get<std::string>().size()), ak["id"].get<std::string>());
            entries += listline + "\n" + lines;
        }
    }
    std::string report = readbytes(dir.file("_TAVRO.ERR"));
    report.erase(std::remove(report.begin(), report.end(), '\r'), report.end());
    EXPECT_EQ(entries, cp932toutf8(report));
    const std::string first = "第一使用タイプ違反。  1)" + col("レールガン", 30) + "  射Ｒ\n\n";
    EXPECT_EQ(console, std::vector<std::string>{"ARROW:" + cp932toutf8(first)});
    EXPECT_NE(r.out.find(first), std::string::npos);

    EXPECT_EQ(doc["summary"],
              Json::parse(R"({"akFiles": {"seen": 15, "passed": 4, "refused": 11, "listed": 0, "notRead": 0},
                              "mail": null, "errorReportEntries": 12, "consoleFindings": 1})"));
    // In run order (the directory's), each AK's fate; the passing ones in
    // the places the list file gives them (arrival).
    const std::vector<std::string> fates = {
        "AEGIS:refused",  "ARROW:refused", "BARON:refused", "BLADE:passed", "COBRA:refused",
        "FALCON:passed",  "GHOST:refused", "HORNET:refused", "KAISER:refused", "LANCER:passed",
        "NITRO:refused",  "RAVEN:passed",  "RELIC:refused",  "TITAN:refused", "VIPER:refused",
    };
    EXPECT_EQ(outcomes(doc), fates);
    std::vector<std::string> listed;
    for (const Json& i : doc["listOrder"]) listed.push_back(doc["aks"][i.get<std::size_t>()]["id"].get<std::string>());
    EXPECT_EQ(listed, (std::vector<std::string>{"LANCER", "BLADE", "FALCON", "RAVEN"}));

    // What the report tells of one AK and of the run.
    const Json& lancer = doc["aks"][9];
    EXPECT_EQ(lancer["file"], "LANCER.DAT");
    EXPECT_EQ(lancer["number"], 10);
    EXPECT_EQ(lancer["arrival"], "2026-10-12T20:00:00");
    EXPECT_EQ(lancer["pilot"], cp932toutf8("ソウマ"));
    EXPECT_EQ(lancer["record"]["name"], cp932toutf8("ランサー"));
    EXPECT_EQ(lancer["record"]["note2"], cp932toutf8("チーム赤"));
    EXPECT_EQ(lancer["record"]["value"], 14450);
    const Json& run = doc["run"];
    EXPECT_EQ(run["commandLine"], Json::parse(R"(["CUP.DEF"])"));
    EXPECT_EQ(run["definitionFiles"], Json::parse(R"(["CUP.DEF"])"));
    EXPECT_EQ(run["completed"], true);
    const Json& set = run["settings"];
    EXPECT_EQ(set["limits"]["value"], Json::parse(R"({"min": 8000, "max": 20000})"));
    EXPECT_EQ(set["limits"]["uses"], Json::parse(R"({"min": 0, "max": 30})"));
    EXPECT_EQ(set["range"], 6);
    EXPECT_EQ(set["bannedTypes"], Json({{"first", cp932toutf8("Ｍ")}, {"second", nullptr}}));
    EXPECT_EQ(set["firstWeaponRequiredTypes"]["first"], cp932toutf8("射叩剣"));
    EXPECT_EQ(set["firstWeaponBannedTypes"]["first"], cp932toutf8("Ｒ"));
    EXPECT_EQ(set["bannedNames"], Json::array({cp932toutf8("ハイパーバズーカ")}));
    EXPECT_EQ(set["log"], Json::parse(R"({"file": "GAME.LOG", "add": 1000, "mtlResetRefused": false})"));
    // Read from the weapon version file during the run.
    EXPECT_EQ(set["weaponVersion"], "V2.1");
}

// Each AK of a mail file, by its number in the mail: saved, passed over,
// refused; a second download of the same mail saves nothing.
TEST_F(Report, MailAksAndWhatBecameOfThem) {
    copysamplemail(dir);
    fs::create_directory(dir.file("DOWN"));
    const std::vector<std::string> args = {"--report", "m.json", "-MMAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "CUP.DEF"};
    TavroRun r = run(args);
    EXPECT_EQ(r.err, "tavro: 6 found, 4 saved, 1 returned (see _TAVRO.ERR)\n");
    Json doc = json("m.json");
    EXPECT_EQ(outcomes(doc),
              (std::vector<std::string>{"JAVELIN:saved", "GRIFFON:saved", "MIRAGE:returned", "ZEPHYR:refused",
                                        "JAVELIN:saved", "SABER:saved",
                                        // then the files the check run lists (unchecked)
                                        "GRIFFON:listed", "JAVELIN:listed", "SABER:listed"}));
    const Json& zephyr = doc["aks"][3];
    EXPECT_EQ(zephyr["number"], 4);
    EXPECT_EQ(zephyr["file"], "DOWN\\ZEPHYR.DAT");
    EXPECT_EQ(zephyr["findings"][0]["message"], cp932toutf8("戦歴が違います。      62"));
    EXPECT_EQ(doc["aks"][2]["record"], nullptr);  // passed over before it was read
    EXPECT_EQ(doc["aks"][2]["file"], nullptr);    // a returned mail's AK goes nowhere
    EXPECT_EQ(doc["summary"]["mail"]["found"], 6);
    EXPECT_EQ(doc["run"]["mode"], "mail-download");
    // Whose entry each was: the sender and date of its mail's header line.
    EXPECT_EQ(zephyr["mail"], Json({{"sender", cp932toutf8("ｶｴﾃﾞ")}, {"date", "2026-11-03 08:30"}, {"subject", ""}}));
    EXPECT_EQ(doc["aks"][5]["mail"]["sender"], cp932toutf8("ｼﾝ"));
    EXPECT_EQ(doc["aks"][6]["mail"], nullptr);  // the check run's files

    r = run(args);
    EXPECT_EQ(r.err, "tavro: 6 found, 0 saved, 1 returned, 4 not newer (see _TAVRO.ERR)\n");
    doc = json("m.json");
    EXPECT_EQ(outcomes(doc),
              (std::vector<std::string>{"JAVELIN:notNewer", "GRIFFON:notNewer", "MIRAGE:returned", "ZEPHYR:refused",
                                        "JAVELIN:notNewer", "SABER:notNewer", "GRIFFON:listed", "JAVELIN:listed",
                                        "SABER:listed"}));
}

// Prompted extraction: the selection pass settles each AK the listing pass
// showed; with no answer at all, none was chosen.
// Internet mail tells each AK's message: its sender, date and subject.
TEST_F(Report, InternetMailAksCarryTheirMessagesSubject) {
#if !TAVRO_HAS_MAILBOX
    GTEST_SKIP() << "built without the reader of Internet mail";
#else
    fs::copy(fspath(samplesdir()) / "ENTRIES.MBOX", dir.file("ENTRIES.MBOX"));
    const TavroRun r = run({"-S0", "-MENTRIES.MBOX", "--report", "r.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> subjects;
    const Json doc = json("r.json");
    for (const Json& ak : doc["aks"]) {
        if (ak["source"] == "mail") subjects.push_back(ak["mail"]["subject"].get<std::string>());
    }
    ASSERT_FALSE(subjects.empty());
    EXPECT_EQ(subjects.front(), cp932toutf8("エントリー"));
    EXPECT_NE(std::find(subjects.begin(), subjects.end(), "Undelivered Mail Returned to Sender"), subjects.end());
#endif
}

TEST_F(Report, PromptedExtractionTellsTheChosenFromTheOthers) {
    copysamplemail(dir);
    struct Case {
        std::string answer;  // typed at the selection prompt
        std::vector<std::string> fates;
        std::string err;
    };
    const std::vector<Case> cases = {
        // Entry 1 is GRIFFON: JAVELIN's first sending is offered as its last.
        {"1\n",
         {"JAVELIN:notChosen", "GRIFFON:saved", "MIRAGE:notChosen", "ZEPHYR:notChosen", "JAVELIN:notChosen",
          "SABER:notChosen", "GRIFFON:listed"},
         "tavro: 6 found, 1 saved, 5 not chosen\n"},
        {"",
         {"JAVELIN:notChosen", "GRIFFON:notChosen", "MIRAGE:notChosen", "ZEPHYR:notChosen", "JAVELIN:notChosen",
          "SABER:notChosen"},
         "tavro: 6 found, 0 saved, 6 not chosen\n"},
    };
    for (const Case& c : cases) {
        fs::create_directory(dir.file("DOWN"));
        // The rules after the mail file: it is tried as a definition file first.
        const TavroRun r = run({"--report", "p.json", "MAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "CUP.DEF"}, {}, c.answer);
        EXPECT_EQ(r.err, c.err);
        const Json doc = json("p.json");
        EXPECT_EQ(outcomes(doc), c.fates);
        EXPECT_EQ(doc["summary"]["mail"]["notChosen"], c.answer.empty() ? 6 : 5);
        fs::remove_all(dir.file("DOWN"));
    }
}

// An AK cut short in its mail, and the pilot filter that keeps only the last
// AK of its pilot.
TEST_F(Report, IncompleteAndSupersededMailAks) {
    std::vector<std::string> short65 = maillines(mailfixture("AK000065"));
    short65.pop_back();
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(mailfixture("AK000001")) + "\n" +
                                         joinlines(short65) + "\n");
    fs::create_directory(dir.file("DOWN"));
    TavroRun r = runtavro(dir.path(), {"--report", "i.json", "-Mmail.txt", "DOWN\\", "-W"});
    EXPECT_EQ(r.err, "tavro: 2 found, 1 saved\n");
    EXPECT_EQ(outcomes(json("i.json")), (std::vector<std::string>{"AK000001:saved", "AK000065:incomplete"}));

    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(mailfixture("AK000001", "KEI")) +
                                         "\n" + mailak(mailfixture("AK000002", "JOE")) + "\n" +
                                         mailak(mailfixture("AK000003", "KEI")) + "\n");
    r = runtavro(dir.path(), {"--report", "p.json", "-Mmail.txt", "DOWN\\", "-W", "-PILOTKEI", "KEI.DAT"});
    EXPECT_EQ(r.err, "tavro: 2 found, 1 saved\n");
    const Json doc = json("p.json");
    EXPECT_EQ(outcomes(doc), (std::vector<std::string>{"AK000001:superseded", "AK000003:saved"}));
    EXPECT_EQ(doc["aks"][1]["file"], "DOWN\\KEI.DAT");
    EXPECT_EQ(doc["run"]["settings"]["pilot"], Json::parse(R"({"name": "KEI", "file": "KEI.DAT"})"));
}

// A run that ends on a fatal error still leaves its report, marked as
// unfinished, with the AK it was checking left unsettled; no summary line.
TEST_F(Report, RunEndedEarlyStillLeavesItsReport) {
    copysampleentries(dir);
    const TavroRun r = run({"CUP.DEF", "-LNOLOG.LOG", "--report", "r.json"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "tavro: NOLOG.LOG: No such file or directory\n");  // its reason, and no summary line
    const Json doc = json("r.json");
    EXPECT_EQ(doc["run"]["completed"], false);
    EXPECT_EQ(doc["run"]["exitStatus"], 255);
    EXPECT_EQ(doc["run"]["stopReason"], "NOLOG.LOG: No such file or directory");
    EXPECT_EQ(outcomes(doc), std::vector<std::string>{"AEGIS:-"});
    // A run that came to its end has none.
    ASSERT_EQ(run({"CUP.DEF", "--report", "r.json"}).status, 0);
    EXPECT_EQ(json("r.json")["run"]["stopReason"], nullptr);
}

// --title names the tournament on the page and in the JSON, as text.
TEST_F(Report, TitleNamesTheTournament) {
    copysampleentries(dir);
    struct Case {
        std::vector<std::string> args;
        Json title;
        std::string pagetitle, heading;
    };
    const std::vector<Case> cases = {
        {{}, nullptr, utf8(u8"<title>AKチェックの結果 CUP.DEF</title>"), utf8(u8"<h1>AKチェックの結果</h1>")},
        {{"--title", "秋季カップ２０２６"}, cp932toutf8("秋季カップ２０２６"),
         utf8(u8"<title>秋季カップ２０２６ — AKチェックの結果 CUP.DEF</title>"), utf8(u8"<h1>秋季カップ２０２６</h1>")},
        {{"--title=<b>Cup</b>"}, "<b>Cup</b>", utf8(u8"<title>&lt;b&gt;Cup&lt;/b&gt; — AKチェックの結果 CUP.DEF</title>"),
         "<h1>&lt;b&gt;Cup&lt;/b&gt;</h1>"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"CUP.DEF", "--report", "r.json", "--report", "r.html"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TavroRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, kCheckSummary);
        const Json doc = json("r.json");
        EXPECT_EQ(doc["title"], c.title);
        EXPECT_EQ(doc["run"]["commandLine"], Json::parse(R"(["CUP.DEF"])"));  // not the report's own options
        const std::string page = readbytes(dir.file("r.html"));
        EXPECT_NE(page.find(c.pagetitle), std::string::npos) << c.pagetitle;
        EXPECT_NE(page.find(c.heading), std::string::npos) << c.heading;
    }
    const TavroRun r = run({"CUP.DEF", "--title"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "tavro: --title needs a value\n");
}

#ifndef _WIN32  // the fault injector is loaded with LD_PRELOAD
// A report is whole or absent: a write or the rename that fails at its
// end leaves the old report as it was and no hidden file, says why with
// status 1, and the run's own output and files are those of a run without
// a report; a run killed there leaves the old report whole.
TEST_F(Report, ReportWhoseWritingFailsIsWholeOrAbsent) {
    copysampleentries(dir);
    const TavroRun plain = run({"CUP.DEF"});
    const std::string list = readbytes(dir.file("_TAVRO.LST")), err = readbytes(dir.file("_TAVRO.ERR"));
    const std::vector<std::string> args = {"CUP.DEF", "--report", "r.json"};
    TempDir count;
    ASSERT_EQ(run(args, faultenv(0, "count", count.file("n"))).status, 0);
    // The report's last write and its rename are the run's last counted calls.
    const long calls = std::stol(readbytes(count.file("n")));
    struct Case {
        long at;
        std::string action;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {calls - 1, "fail", 1, kCheckSummary + "tavro: r.json: No space left on device\n"},
        {calls - 1, "full", 1, kCheckSummary + "tavro: r.json: No space left on device\n"},
        {calls, "fail", 1, kCheckSummary + "tavro: r.json: No space left on device\n"},
        {calls, "kill", 128 + 9, ""},
    };
    for (const Case& c : cases) {
        forget();
        writebytes(dir.file("r.json"), "old\n");
        const TavroRun r = run(args, faultenv(c.at, c.action));
        EXPECT_EQ(r.status, c.status) << c.at << c.action;
        EXPECT_EQ(readbytes(dir.file("r.json")), "old\n") << c.at << c.action;
        if (c.action == "kill") continue;
        EXPECT_EQ(r.err, c.err) << c.at << c.action;
        EXPECT_EQ(r.out, plain.out);
        EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), list);
        EXPECT_EQ(readbytes(dir.file("_TAVRO.ERR")), err);
        for (const std::string& name : filesin(dir)) EXPECT_NE(name.rfind(".r.json.", 0), 0u) << name;
    }
}

// A report is a file like the saves: never over a file of the run (the
// mail file named *.json), never through a link or into a FIFO, flushed to
// the disk before it takes its name and its folder after, and made with a
// name near the longest a folder holds.
TEST_F(Report, ReportTakesThePlaceOnlyOfItsOwnFile) {
    copysamplemail(dir);
    const std::string mail = readbytes(dir.file("MAIL.TXT"));
    fs::rename(dir.file("MAIL.TXT"), dir.file("mail.json"));
    TavroRun r = run({"-S0", "-Mmail.json", "--report", "mail.json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("tavro: mail.json: the mail file of this run; the report was not written over it\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readbytes(dir.file("mail.json")), mail);

    writebytes(dir.file("target.txt"), "kept\n");
    fs::create_symlink("target.txt", dir.file("link.json"));
    ASSERT_EQ(::mkfifo(dir.file("fifo.json").c_str(), 0644), 0);
    const struct {
        const char* name;
        const char* said;
    } refused[] = {{"link.json", "is a symbolic link, which is never written through"},
                   {"fifo.json", "is not a regular file"}};
    for (const auto& c : refused) {
        r = run({"CUP.DEF", "--report", c.name});
        EXPECT_EQ(r.status, 1) << c.name;
        const std::string said = std::string("tavro: ") + c.name + ": " + c.said + "\n";
        ASSERT_GE(r.err.size(), said.size()) << c.name;
        EXPECT_EQ(r.err.substr(r.err.size() - said.size()), said) << r.err;
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file("link.json"))));
    EXPECT_EQ(readbytes(dir.file("target.txt")), "kept\n");

    // 250 bytes of name: the new file beside it cannot add its own mark.
    const std::string longname = std::string(245, 'r') + ".json";
    std::map<std::string, std::string> env = faultenv(0, "fail");
    env["TAVRO_FAULT_LOG"] = dir.file("calls.log");
    r = run({"CUP.DEF", "--report", longname}, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(json(longname).contains("aks"));
    std::vector<std::string> calls;
    for (const LoggedCall& c : loggedcalls(dir.file("calls.log"))) {
        if (c.what == "rename" && c.two == longname) calls.push_back("rename " + c.one);
        if (c.what == "fsync" && c.one.rfind(".tavro-report.", 0) == 0) calls.push_back("fsync " + c.one);
        if (c.what == "syncdir" && !calls.empty()) calls.push_back("syncdir");
    }
    ASSERT_EQ(calls.size(), 3u) << readbytes(dir.file("calls.log"));
    EXPECT_EQ(calls[0].substr(0, 20), "fsync .tavro-report.");
    EXPECT_EQ(calls[1], "rename" + calls[0].substr(5));
    EXPECT_EQ(calls[2], "syncdir");
}

// A report of many AKs is written as the run goes: the run with it needs
// hardly more memory than the run without it (a report held to the end
// took some 10 KB for each AK).
TEST_F(Report, ManyAksCostLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside";
#endif
    constexpr int kAks = 20000;
    const std::string ak = AkFixture().bytes();
    for (int i = 0; i < kAks; ++i) writebytes(dir.file(text::cformat("A%07d.DAT", i)), ak);
    auto peak = [&](const std::vector<std::string>& args) {
        Started started = starttavro(dir.path(), args);
        long kb = 0;
        EXPECT_EQ(finish(started, nullptr, &kb), 0);
        return kb;
    };
    const long plain = peak({"-W"});
    for (const char* report : {"r.json", "r.html"}) {
        const long reported = peak({"-W", "--report", report});
        EXPECT_LT(reported - plain, 4 * 1024) << report << ": " << plain << " KB without, " << reported << " KB with";
        EXPECT_GT(fs::file_size(dir.file(report)), static_cast<std::uintmax_t>(kAks) * 100);
    }
}
#endif

// A file that holds no AK is one of the files seen, without a number.
TEST_F(Report, FileWithoutAnAk) {
    writebytes(dir.file("AK.DAT"), AkFixture().bytes());
    writebytes(dir.file("EMPTY.DAT"), AkFixture().set(field::value, "0").set(field::money, "0").bytes());
    const TavroRun r = run({"-W", "--report", "r.json"});
    EXPECT_EQ(r.err, "tavro: 0 checked, 0 passed, 0 refused, 1 listed unchecked, 1 not read\n");
    const Json doc = json("r.json");
    EXPECT_EQ(outcomes(doc), (std::vector<std::string>{"AK:listed", ":notRead"}));
    EXPECT_EQ(doc["aks"][1]["number"], nullptr);
    EXPECT_EQ(doc["aks"][1]["file"], "EMPTY.DAT");
    EXPECT_EQ(doc["summary"]["akFiles"]["notRead"], 1);
}

// The run's date carries its offset from UTC with the sign of the zone: east
// of Greenwich "+", west "-" (POSIX zone strings, so no zone database is
// needed; their sign is the other way round).
TEST_F(Report, RunDateCarriesTheZonesOffset) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build takes its zone from the system, not from TZ";
#endif
    const struct {
        const char* tz;
        const char* offset;
    } zones[] = {{"JST-9", "+09:00"}, {"EST5", "-05:00"}, {"IST-5:30", "+05:30"}, {"UTC0", "+00:00"}};
    for (const auto& z : zones) {
        const TavroRun r = run({"-W", "--report", "r.json"}, {{"TZ", z.tz}});
        ASSERT_EQ(r.status, 0) << z.tz;
        const std::string date = json("r.json")["run"]["date"].get<std::string>();
        ASSERT_GE(date.size(), 6u) << z.tz;
        EXPECT_EQ(date.substr(date.size() - 6), z.offset) << z.tz << ": " << date;
    }
}

// Texts from an AK file are shown as text on the page: a name that is markup
// adds no element.
TEST_F(Report, TextsOfTheAkFilesAreEscapedOnThePage) {
    writebytes(dir.file("HOSTILE.DAT"), AkFixture()
                                            .set(field::name, "<script>alert(1)</script>")
                                            .set(field::pilot, "<img src=x onerror=alert(2)>")
                                            .set(field::note2, "'&amp;<b>")
                                            .bytes());
    const TavroRun r = run({"-W", "--report", "r.html", "--report", "r.json"});
    ASSERT_EQ(r.status, 0);
    const std::string page = readbytes(dir.file("r.html"));
    // The texts stand in the page's data, their markup escaped.
    EXPECT_NE(page.find(R"("\u003cscript\u003ealert(1)\u003c/script\u003e")"), std::string::npos);
    EXPECT_NE(page.find(R"("\u003cimg src=x onerror=alert(2)\u003e")"), std::string::npos);
    EXPECT_NE(page.find(R"("'\u0026amp;\u003cb\u003e")"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("alert(1)</script>"), std::string::npos);
    std::size_t scripts = 0;
    for (std::size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1)) ++scripts;
    EXPECT_EQ(scripts, 3u);  // the page's own: its AKs, its run, its code
    EXPECT_EQ(json("r.json")["aks"][0]["record"]["name"], "<script>alert(1)</script>");
}

// The page is UTF-8 and Japanese, whatever the console shows.
TEST_F(Report, PageIsJapaneseInUtf8) {
    copysampleentries(dir);
    ASSERT_EQ(run({"CUP.DEF", "--report", "r.html"}, {{"TAVRO_CONSOLE", "sjis"}}).status, 0);
    const std::string page = readbytes(dir.file("r.html"));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">", 0), 0u);
    EXPECT_NE(page.find(utf8(u8"\"LANCER\",\"ソウマ\"")), std::string::npos);
    EXPECT_NE(page.find(utf8(u8"\"ランサー\"")), std::string::npos);
    EXPECT_NE(page.find(utf8(u8"レイヴン・アサルト")), std::string::npos);
    EXPECT_EQ(cp932toutf8(page), "<not CP932>");  // not left in Shift-JIS
}

// On a system whose names are UTF-8 the report gets the name typed, and the
// command line it shows is the one typed.
// A report named in Japanese as the program's own names are: the host's
// bytes where nothing is converted, UTF-16 through code page 932 on Windows.
TEST_F(Report, NameTypedInJapanese) {
    writebytes(dir.file("ナギ.DAT"), AkFixture().bytes());
    const TavroRun r = run({"-W", "--report", "報告.json", "-S0"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(exists(dir.file("報告.json")));
    const Json doc = json("報告.json");
    EXPECT_EQ(doc["aks"][0]["file"], platform::cp932toutf8("ナギ.DAT"));
}

TEST_F(Report, NameTypedOnAUtf8System) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names are UTF-16, not the bytes of a UTF-8 system";
#endif
    // An AK file named in Japanese: its stamp is read under its UTF-8 name.
    writebytes(dir.file(utf8(u8"ナギ.DAT")), AkFixture().bytes());
    setmtime(dir.file(utf8(u8"ナギ.DAT")), 1996, 4, 1, 8, 5);
    const std::string name = utf8(u8"報告.json");
    const TavroRun r = run({"-W", "--report", name, "-S0"}, {{"TAVRO_CONSOLE", "utf-8"}});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(exists(dir.file(name)));
    const Json doc = json(name);
    EXPECT_EQ(doc["run"]["commandLine"], Json::parse(R"(["-W", "-S0"])"));
    EXPECT_EQ(doc["aks"][0]["file"], utf8(u8"ナギ.DAT"));
    EXPECT_EQ(doc["aks"][0]["arrival"], "1996-04-01T08:05:00");
    EXPECT_FALSE(exists(dir.file("報告.json")));  // not under its Shift-JIS bytes
}

// A --report that names no file or no known format stops before the run:
// nothing is checked, no file of the run is touched.
TEST_F(Report, OptionWithoutAUsableNameStopsBeforeTheRun) {
    copysampleentries(dir);
    writebytes(dir.file("_TAVRO.ERR"), "old\r\n");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"CUP.DEF", "--report"}, "tavro: --report needs a value\n"},
        {{"--report", "r.txt", "CUP.DEF"}, "tavro: --report r.txt: the name must end in .json or .html\n"},
        {{"--report=report", "CUP.DEF"}, "tavro: --report report: the name must end in .json or .html\n"},
        {{"--report", "r.json.d/x", "CUP.DEF"}, "tavro: --report r.json.d/x: the name must end in .json or .html\n"},
    };
    for (const Case& c : cases) {
        const TavroRun r = run(c.args);
        EXPECT_EQ(r.status, 255) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(readbytes(dir.file("_TAVRO.ERR")), "old\r\n");
        EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
    }
    // Upper case names the same formats.
    EXPECT_EQ(run({"--report", "R.JSON", "--report", "R.HTM", "CUP.DEF"}).status, 0);
    EXPECT_TRUE(exists(dir.file("R.JSON")));
    EXPECT_TRUE(exists(dir.file("R.HTM")));
}

// A report that cannot be written is an error with status 1; the run's own
// output and files are those of a run without a report.
TEST_F(Report, ReportThatCannotBeWritten) {
    copysampleentries(dir);
    const TavroRun plain = run({"CUP.DEF"});
    const std::string list = readbytes(dir.file("_TAVRO.LST")), err = readbytes(dir.file("_TAVRO.ERR"));
    fs::create_directory(dir.file("r.html"));
    struct Case {
        std::string path;
        Env env;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"missing/r.json", {}, kCheckSummary + "tavro: missing/r.json: No such file or directory\n"},
        {"r.html", {}, kCheckSummary + "tavro: r.html: Is a directory\n"},
        // An error is shown even where warnings are not.
        {"missing/r.json", {{"TAVRO_QUIET", "1"}}, "tavro: missing/r.json: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        forget();
        const TavroRun r = run({"CUP.DEF", "--report", c.path}, c.env);
        EXPECT_EQ(r.status, 1) << c.path;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, plain.out);
        EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), list);
        EXPECT_EQ(readbytes(dir.file("_TAVRO.ERR")), err);
    }
    EXPECT_TRUE(fs::is_empty(dir.file("r.html")));
}

}  // namespace
}  // namespace tavro::test
