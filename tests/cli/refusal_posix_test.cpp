// What the program refuses to write or read, and says so: links, folders,
// FIFOs and missing folders where a file is to be saved; files of the run
// itself as the names of saved AKs; FIFOs named as the definition file or
// the mail; a list file or report that cannot be deleted; an AK data file
// far too large, or one that cannot be read. Nothing outside the files the
// program makes is ever touched, and nothing waits for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "cli/fault_support.h"
#include "cli/mail_support.h"
#include "cli/run_tavro.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;

const std::string kPrecious = "precious\r\n";

void writemail(const TempDir& dir, const std::string& name = "mail.txt", const std::string& id = "AK000001") {
    writebytes(dir.file(name), headerC("95/03/12 21:33", "TARO") + mailak(mailfixture(id)));
}

// A file outside the folders the program works in, older than the mail.
void outside(const TempDir& dir) {
    writebytes(dir.file("outside.txt"), kPrecious);
    setmtime(dir.file("outside.txt"), 1990, 1, 1, 0, 0);
}

void olddat(const TempDir& dir, const std::string& name) {
    writebytes(dir.file(name), "old\r\n");
    setmtime(dir.file(name), 1990, 1, 1, 0, 0);
}

// The sample rules and data, with the sample mail's GRIFFON (an AK that
// passes them) renamed to `id`.
void samplemail(const TempDir& dir, const std::string& id) {
    fs::copy(fs::path(TAVRO_SAMPLES) / "DATA", dir.file("DATA"), fs::copy_options::recursive);
    for (const char* f : {"CUP.DEF", "GAME.LOG"}) fs::copy(fs::path(TAVRO_SAMPLES) / f, dir.file(f));
    for (const auto& e : fs::directory_iterator(dir.file("DATA"))) setmtime(e.path().string(), 1990, 1, 1, 0, 0);
    std::string mail = readbytes((fs::path(TAVRO_SAMPLES) / "MAIL.TXT").string());
    const std::string from = "\r\n\"GRIFFON\"\r\n";
    mail.replace(mail.find(from), from.size(), "\r\n\"" + id + "\"\r\n");
    writebytes(dir.file("MAIL.TXT"), mail);
}

// A finding for every AK of the mail (its value is above -MAX1000).
const std::vector<std::string> kDownloadWithFinding{"-S0", "-Mmail.txt", "-MAX1000"};

std::map<std::string, std::string> shim(const std::string& variable, const std::string& name) {
    std::map<std::string, std::string> env = faultenv(0, "count");
    env[variable] = name;
    return env;
}

struct Refusal {
    const char* name;
    std::function<void(const TempDir&)> setup;
    std::vector<std::string> args;
    std::string err;  // standard error, whole, the run's summary line included
    int status;
    // The files afterwards, by their paths in the folder, that must be as
    // given ("<none>" for one that must not be there).
    std::map<std::string, std::string> after;
    std::map<std::string, std::string> env = {};
    std::string out = "*";  // standard output, whole, when not "*"
};

const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> cases{
        {"SavedFileIsALink",
         [](const TempDir& d) {
             outside(d);
             writemail(d);
             fs::create_directory(d.file("DOWN"));
             fs::create_symlink("../outside.txt", d.file("DOWN/AK000001.DAT"));
         },
         {"-S0", "-Mmail.txt", "DOWN\\"},
         "tavro: DOWN\\AK000001.DAT: is a symbolic link, which is never written through; the AK was not saved\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"outside.txt", kPrecious}, {"DOWN/AK000001.DAT", "<link to ../outside.txt>"}, {"DOWN/AK000001.bak", "<none>"}}},
        {"BackupIsALink",
         [](const TempDir& d) {
             outside(d);
             writemail(d);
             fs::create_directory(d.file("DOWN"));
             olddat(d, "DOWN/AK000001.DAT");
             fs::create_symlink("../outside.txt", d.file("DOWN/AK000001.bak"));
         },
         {"-S0", "-Mmail.txt", "DOWN\\"},
         "tavro: DOWN\\AK000001.bak: is a symbolic link, which is never written through; the AK was not saved as "
         "DOWN\\AK000001.DAT\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"outside.txt", kPrecious}, {"DOWN/AK000001.DAT", "old\r\n"}, {"DOWN/AK000001.bak", "<link to ../outside.txt>"}}},
        {"SavedFileIsAFolder",
         [](const TempDir& d) {
             writemail(d);
             fs::create_directories(d.file("DOWN/AK000001.DAT"));
         },
         {"-S0", "-Mmail.txt", "DOWN\\"},
         "tavro: DOWN\\AK000001.DAT: Is a directory; the AK was not saved\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"DOWN/AK000001.bak", "<none>"}}},
        {"SavedFileIsAFifo",
         [](const TempDir& d) {
             writemail(d);
             fs::create_directory(d.file("DOWN"));
             ::mkfifo(d.file("DOWN/AK000001.DAT").c_str(), 0644);
         },
         {"-S0", "-Mmail.txt", "DOWN\\"},
         "tavro: DOWN\\AK000001.DAT: is not a regular file; the AK was not saved\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"DOWN/AK000001.DAT", "<fifo>"}, {"DOWN/AK000001.bak", "<none>"}}},
        {"DownloadFolderMissing",
         [](const TempDir& d) { writemail(d); },
         {"-S0", "-Mmail.txt", "DOWN\\"},
         "tavro: the download directory DOWN\\ does not exist: no AK can be saved there\n"
         "tavro: DOWN\\AK000001.DAT: No such file or directory; the AK was not saved\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"DOWN", "<none>"}}},
        {"IdOfTheWeaponData",
         [](const TempDir& d) { samplemail(d, "WEPON"); },
         {"-MMAIL.TXT", "DATA\\", "CUP.DEF"},
         "tavro: DATA\\WEPON.DAT: the weapon data of this run; the AK was not saved over it\n"
         "tavro: 6 found, 3 saved, 1 returned (see _TAVRO.ERR)\n",
         1,
         {{"DATA/WEPON.DAT", readbytes((fs::path(TAVRO_SAMPLES) / "DATA/WEPON.DAT").string())},
          {"DATA/WEPON.bak", "<none>"}}},
        {"IdOfTheMailItself",
         [](const TempDir& d) {
             writemail(d, "AK000001.DAT");
             setmtime(d.file("AK000001.DAT"), 1990, 1, 1, 0, 0);
         },
         {"-S0", "NONE*.DAT", "-MAK000001.DAT"},
         "tavro: AK000001.DAT: the mail file of this run; the AK was not saved over it\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"AK000001.bak", "<none>"}}},
        {"BackupOfTheDefinitionFile",
         [](const TempDir& d) {
             writemail(d, "mail.txt", "CUP");
             olddat(d, "CUP.DAT");
             writebytes(d.file("CUP.bak"), "MAX 20000\r\n");
         },
         {"-S0", "NONE*.DAT", "CUP.bak", "-Mmail.txt"},
         "tavro: CUP.bak: a check definition file of this run; the AK was not saved over it\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"CUP.DAT", "old\r\n"}, {"CUP.bak", "MAX 20000\r\n"}}},
        {"DefinitionFileIsAFifo",
         [](const TempDir& d) { ::mkfifo(d.file("rules.def").c_str(), 0644); },
         {"rules.def"},
         "tavro: rules.DEF: taken for a mail file, as it cannot be opened: is not a regular file\n"
         "tavro: rules.DEF: is not a regular file\n",
         255,
         {{"rules.def", "<fifo>"}},
         {},
         "ファイル読み込み失敗。:rules.DEF\n"},
        {"MailIsAFifo",
         [](const TempDir& d) { ::mkfifo(d.file("mail.txt").c_str(), 0644); },
         {"-Mmail.txt"},
         "tavro: MAIL.TXT: is not a regular file\n",
         255,
         {{"mail.txt", "<fifo>"}},
         {},
         "ファイル読み込み失敗。:MAIL.TXT\n"},
        {"ListIsALinkThatCannotBeDeleted",
         [](const TempDir& d) {
             outside(d);
             writebytes(d.file("A.DAT"), AkFixture().bytes());
             fs::create_symlink("outside.txt", d.file("_TAVRO.LST"));
         },
         {"-S0"},
         "tavro: _TAVRO.LST: Operation not permitted; the old file could not be deleted, so the new lines go after "
         "its own\n"
         "tavro: _TAVRO.LST: is a symbolic link, which is never written through\n",
         255,
         {{"outside.txt", kPrecious}},
         shim("TAVRO_FAULT_UNLINK", "_TAVRO.LST"),
         ""},
        {"ReportIsALinkThatCannotBeDeleted",
         [](const TempDir& d) {
             outside(d);
             writemail(d);
             fs::create_symlink("outside.txt", d.file("_TAVRO.ERR"));
         },
         kDownloadWithFinding,
         "tavro: _TAVRO.ERR: Operation not permitted; the old file could not be deleted, so the new lines go after "
         "its own\n"
         "tavro: _TAVRO.ERR: is a symbolic link, which is never written through; findings could not be written to it\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"outside.txt", kPrecious}, {"AK000001.DAT", "<none>"}},
         shim("TAVRO_FAULT_UNLINK", "_TAVRO.ERR")},
        {"ReportIsAFifo",
         [](const TempDir& d) {
             writemail(d);
             ::mkfifo(d.file("_TAVRO.ERR").c_str(), 0644);
         },
         kDownloadWithFinding,
         "tavro: _TAVRO.ERR: is not a regular file; findings could not be written to it\n"
         "tavro: 1 found, 0 saved\n",
         1,
         {{"_TAVRO.ERR", "<fifo>"}, {"AK000001.DAT", "<none>"}}},
        {"AkDataFileTooLarge",
         [](const TempDir& d) {
             writebytes(d.file("A.DAT"), AkFixture().bytes());
             writebytes(d.file("BIG.DAT"), AkFixture().bytes() + std::string(2 * 1024 * 1024, 'x'));
         },
         {"-S0", "-W"},
         "tavro: BIG.DAT: is too large; an AK data file holds at most 1 MiB; passed over\n"
         "tavro: 0 checked, 0 passed, 0 refused, 1 listed unchecked, 1 not read\n",
         1,
         {{"_TAVRO.LST", crlf(" 1 A        ブレイド  ／ケイ       ( KAI      ) メモ         \n")}},
         {},
         "..\nデータに異常はありません。\n"},
        {"AkDataFileThatCannotBeRead",
         [](const TempDir& d) { writebytes(d.file("A.DAT"), AkFixture().bytes()); },
         {"-S0"},
         "tavro: A.DAT: Permission denied\n",
         255,
         {{"A.DAT", AkFixture().bytes()}},
         shim("TAVRO_FAULT_DENY", "A.DAT"),
         "File Not Find A.DAT\n"},
    };
    return cases;
}

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, SaidAndNotWritten) {
    const Refusal& c = GetParam();
    TempDir dir;
    c.setup(dir);
    TavroRun run = runtavro(dir.path(), c.args, c.env);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
    if (c.out != "*") {
        EXPECT_EQ(run.out, c.out);
    }
    const std::map<std::string, std::string> files = snapshot(dir.path());
    for (const auto& [name, want] : c.after) {
        if (want == "<none>") {
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file(name)))) << name;
        } else {
            ASSERT_TRUE(files.count(name)) << name;
            EXPECT_EQ(files.at(name), want) << name;
        }
    }
    // Nothing of the run's own is left: no work file, no half-made save.
    for (const auto& [name, bytes] : files) {
        EXPECT_FALSE(hidden(name) || fs::path(name).filename().string().starts_with("_TAVRO-")) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

// A mail of one line of 64 MB (and the same file named as a definition file,
// which is read as one before it is taken for a mail) is held once: the run
// never needs much more memory than the file's size.
TEST(LargeInput, IsHeldOnce) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside";
#endif
    constexpr long kBytes = 64L * 1024 * 1024;
    TempDir dir;
    writebytes(dir.file("big.txt"), std::string(kBytes, 'a'));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-Mbig.txt"}, {"big.txt"}}) {
        SCOPED_TRACE(args[0]);
        Started run = starttavro(dir.path(), args);
        long peakkb = 0;
        // Named alone, the file of no mail ends the run with 1.
        EXPECT_EQ(finish(run, nullptr, &peakkb), args[0] == "big.txt" ? 1 : 0);
        EXPECT_GT(peakkb, kBytes / 1024);
        EXPECT_LT(peakkb, kBytes / 1024 * 5 / 4 + 16 * 1024);
    }
}

// IDs that would give hidden names are saved under visible ones, which the
// check run then finds.
TEST(VisibleNames, DotsAtTheStartBecomeUnderscores) {
    TempDir dir;
    std::string mail = headerC("95/03/12 21:33", "TARO");
    for (const char* id : {"..", ".X", ""}) mail += mailak(mailfixture(id)) + "\n";
    writebytes(dir.file("mail.txt"), mail);
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mmail.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: 3 found, 3 saved\n");
    EXPECT_EQ(readbytes(dir.file("__.DAT")), savedak(mailfixture("..")));
    EXPECT_EQ(readbytes(dir.file("_X.DAT")), savedak(mailfixture(".X")));
    EXPECT_EQ(readbytes(dir.file("_.DAT")), savedak(mailfixture("")));
    // Three dots for the AKs of the mail, three for the files found.
    EXPECT_EQ(run.out, "......" + kMailRead);
    for (const auto& [name, bytes] : snapshot(dir.path())) EXPECT_FALSE(hidden(name)) << name;
}

}  // namespace
}  // namespace tavro::test
