// Reading the AK data files ahead on a pool of threads changes nothing a
// user sees: the same tournaments, run with one reading thread and with
// many, print the same bytes, end the same way at the same AK, and leave the
// same list file and error report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cli/rule_tournament.h"
#include "cli/samerun.h"
#include "support/filetime.h"
#include "support/utf8text.h"
#include "text/cformat.h"

namespace tavro::test {
namespace {

// More files than the pool holds ahead of the checks, so that its places
// are used again and again.
constexpr int kFiles = 700;

struct Seen {
    TavroRun run;
    std::map<std::string, std::string> files;  // every file the run left, by name, but the AKs'
};

class ReadAhead : public ::testing::Test {
protected:
    // Passing AKs, AKs whose weapon states a wrong price (a report entry) or
    // a wrong attack count (an entry and a console line), files that hold no
    // AK, and QZAK_ files the name filter passes over, each with a stamp of
    // its own, later files older, so that the sort by arrival reorders them.
    ReadAhead() {
        for (int k = 1; k <= kFiles; ++k) {
            AkWeapon w = t.t.weapon(0);
            if (k % 7 == 3) w.price = static_cast<int16_t>(w.price + 1);
            if (k % 11 == 5) w.matkaisu = static_cast<int16_t>(w.matkaisu + 1);
            AkFixture ak = t.ak({w});
            ak.set(field::note, text::cformat("ノート%d", k % 5));
            if (k % 13 == 7) ak.set(field::value, "0").set(field::money, "0");
            const std::string name = text::cformat(k % 17 == 2 ? "QZAK_%03d.DAT" : "A%04d.DAT", k);
            t.write(name, ak);
            setmtime(t.dir.file(name), 2026, 1 + k % 12, 1 + k % 28, k % 24, k % 60);
        }
    }

    Seen run(const std::vector<std::string>& args, const std::string& threads) {
        std::map<std::string, std::string> env;
        if (!threads.empty()) env["TAVRO_THREADS"] = threads;
        Seen seen{runtavro(t.dir.path(), args, env), {}};
        if (DIR* d = ::opendir(t.dir.path().c_str())) {
            while (dirent* e = ::readdir(d)) {
                const std::string name = e->d_name;
                if (name[0] != '.' && name != "DATA" && name.find(".DAT") == std::string::npos) {
                    seen.files[name] = readbytes(t.dir.file(name));
                }
            }
            ::closedir(d);
        }
        return seen;
    }

    // The run with one reading thread, and what every other count of threads
    // must give again.
    Seen expectsame(const std::vector<std::string>& args) {
        const Seen one = run(args, "1");
        for (const char* threads : {"2", "8", "32", ""}) {
            const Seen many = run(args, threads);
            expectsamerun(many.run, one.run, threads);
            EXPECT_EQ(many.files, one.files) << "TAVRO_THREADS=" << threads;
        }
        return one;
    }

    TournamentRun t;
};

TEST_F(ReadAhead, SortedAndUnsortedRunsAreTheSame) {
    const Seen sorted = expectsame({"-WDATA"});
    EXPECT_EQ(sorted.run.status, 0);
    EXPECT_NE(sorted.run.out.find("mat:"), std::string::npos);
    ASSERT_EQ(sorted.files.count("_TAVRO.ERR"), 1u);
    ASSERT_EQ(sorted.files.count("_TAVRO.LST"), 1u);
    EXPECT_EQ(sorted.files.at("_TAVRO.LST").rfind(crlf("ソート：先着順\n"), 0), 0u);

    const Seen byvalue = expectsame({"-S2", "-WDATA"});
    EXPECT_EQ(byvalue.files.at("_TAVRO.LST").rfind(crlf("ソート：機体価値順\n"), 0), 0u);
    const Seen unsorted = expectsame({"-S0", "-WDATA"});
    EXPECT_EQ(unsorted.run.out.substr(unsorted.run.out.size() - kFindings.size()), kFindings);
}

TEST_F(ReadAhead, WhatIsSaidOfFilesComesInTheirOrder) {
    // Standard error's lines for files converted from UTF-8, written in
    // UTF-8 that Shift-JIS cannot hold, and too large to be read.
    t.write("A0101.DAT", cp932toutf8(t.rifleak().bytes()));
    t.write("A0202.DAT", cp932toutf8(t.rifleak().bytes()) + utf8(u8"\U0001F600\n"));
    t.write("A0303.DAT", t.rifleak().bytes() + std::string(1 << 20, ' '));
    t.write("A0404.DAT", cp932toutf8(t.rifleak().bytes()));
    const Seen one = expectsame({"-S0", "-WDATA"});
    EXPECT_EQ(one.run.status, 1);
    const std::size_t converted = one.run.err.find("A0101.DAT: UTF-8, converted");
    const std::size_t unfit = one.run.err.find("A0202.DAT:");
    const std::size_t large = one.run.err.find("A0303.DAT:");
    const std::size_t again = one.run.err.find("A0404.DAT: UTF-8, converted");
    EXPECT_LT(converted, unfit);
    EXPECT_LT(unfit, large);
    EXPECT_LT(large, again);
    EXPECT_NE(again, std::string::npos);
}

TEST_F(ReadAhead, FatalErrorInTheMiddleEndsTheRunAtTheSameAk) {
    // The 350th file states an ID of 17 bytes.
    t.write("A0350.DAT", t.rifleak().set(field::id, "ABCDEFGHIJKLMNOPQ"));
    const Seen one = expectsame({"-S0", "-WDATA"});
    EXPECT_EQ(one.run.status, 255);
    const std::string message = "IDが長すぎます。:ABCDEFGHIJKLMNOPQ\n";
    ASSERT_GE(one.run.out.size(), message.size());
    EXPECT_EQ(one.run.out.substr(one.run.out.size() - message.size()), message);
    // The list ends with the AK before it.
    const std::string list = one.files.at("_TAVRO.LST");
    EXPECT_NE(list.find("A0349"), std::string::npos);
    EXPECT_EQ(list.find("A0351"), std::string::npos);
}

TEST_F(ReadAhead, FileThatCannotBeReadEndsTheRunAtTheSameAk) {
#ifdef _WIN32
    GTEST_SKIP() << "no file on Windows that a search finds and no one can read";
#else
    // A plain file to the directory search that no one can read, root
    // included: the memory of the process reading it, from address 0.
    ASSERT_EQ(::unlink(t.dir.file("A0400.DAT").c_str()), 0);
    ASSERT_EQ(::symlink("/proc/self/mem", t.dir.file("A0400.DAT").c_str()), 0);
    const Seen one = expectsame({"-WDATA"});
    EXPECT_EQ(one.run.status, 255);
    const std::string message = "File Not Find A0400.DAT\n";
    ASSERT_GE(one.run.out.size(), message.size());
    EXPECT_EQ(one.run.out.substr(one.run.out.size() - message.size()), message);
#endif
}

}  // namespace
}  // namespace tavro::test
