// Names looked up through the run's folder snapshot are the names a look-up
// that reads the folder each time finds, while the run makes, renames and
// removes files in it.
#include "platform/foldercache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/hostpath.h"
#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using test::TempDir;
using test::writebytes;

// Every spelling of every name, with and without the snapshot.
void expectsame(const HostNames& cached, const std::vector<std::string>& names, const std::string& when) {
    const HostNames plain = cached.converts() ? HostNames::utf8() : HostNames();
    for (const std::string& name : names) {
        for (const std::string& dos : {name, "SAVE\\" + name, "save\\" + name}) {
            EXPECT_EQ(hostpath(dos, cached), hostpath(dos, plain)) << dos << " " << when;
        }
    }
}

const std::vector<std::string> kSpellings{
    "AK1.DAT", "ak1.dat", "Ak1.Dat", "AK2.DAT", "ak2.dat", "MIXED.DAT", "mixed.dat", "Mixed.Dat", "NEW.DAT",
    "new.dat", "New.dat", "GONE.DAT",  "gone.dat", "SUB",    "sub",      "\x95\x5Cx.DAT", "\x95\x5CX.DAT",
    "機体.DAT", "機体.dat", "CASE.DAT", "case.dat", "BASE.DAT", "Base.dat", "NAME.DAT",
};

// Every spelling of a few names but the one asked for: the look-up's choice
// among them must not follow the folder's own order of entries, which
// differs from one file system to another (with five spellings of one name
// this disk's order happened to put the chosen one first).
std::vector<std::string> casevariants() {
    std::vector<std::string> out;
    for (const std::string stem : {"case", "base", "name"}) {
        for (unsigned bits = 0; bits < 16; ++bits) {
            std::string name = stem;
            for (unsigned i = 0; i < 4; ++i) {
                if (bits & (1u << i)) name[i] = static_cast<char>(name[i] - 'a' + 'A');
            }
            out.push_back(name + ".dat");
        }
    }
    return out;
}

// Names as they are, and converted where the host's names are UTF-8 (a
// Shift-JIS name on the disk then stays as its bytes).
class FolderCacheNames : public testing::TestWithParam<bool> {};

TEST_P(FolderCacheNames, FindsWhatReadingTheFolderFindsAsTheRunChangesIt) {
    TempDir dir(true);
    FolderCache folders;
    const HostNames names = (GetParam() ? HostNames::utf8() : HostNames()).withfolders(folders);
    ASSERT_EQ(::mkdir("SAVE", 0755), 0);
    for (const char* name : {"AK1.DAT", "ak2.dat", "Mixed.Dat", "mixed.DAT", "gone.dat", "\x95\x5Cx.DAT"}) {
        writebytes(std::string("SAVE/") + name, "x");
    }
    for (const std::string& name : casevariants()) writebytes("SAVE/" + name, "x");
    ASSERT_EQ(::mkdir("SAVE/sub", 0755), 0);
    expectsame(names, kSpellings, "as found");

    // Files made under the names the look-up handed out, in either case.
    writebytes(hostpath("SAVE\\new.dat", names), "x");
    writebytes(hostpath("SAVE\\AK2.DAT", names), "y");  // the existing ak2.dat
    writebytes(hostpath("SAVE\\機体.dat", names), "z");
    expectsame(names, kSpellings, "after making files");

    // Removed, and made again in another case.
    ::unlink("SAVE/gone.dat");
    ::unlink("SAVE/Mixed.Dat");
    expectsame(names, kSpellings, "after removing files");
    writebytes(hostpath("SAVE\\GONE.DAT", names), "x");
    expectsame(names, kSpellings, "after making one again");

    // A new text renamed over its target keeps the target's name there; the
    // new text's own name goes.
    writebytes("SAVE/.new.tmp", "z");
    ASSERT_EQ(std::rename("SAVE/.new.tmp", hostpath("SAVE\\NEW.DAT", names).c_str()), 0);
    expectsame(names, kSpellings, "after a rename over a file");
    EXPECT_EQ(hostpath("SAVE\\NEW.DAT", names), "SAVE/new.dat");
}

INSTANTIATE_TEST_SUITE_P(Hosts, FolderCacheNames, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Utf8" : "ShiftJis"; });

TEST(FolderCache, FolderThatIsNotThereFindsNothing) {
    TempDir dir(true);
    FolderCache folders;
    EXPECT_EQ(hostpath("NONE\\AK.DAT", HostNames().withfolders(folders)), "NONE/AK.DAT");
    EXPECT_EQ(folders.find("NONE", "ak.dat", HostNames()), std::nullopt);
}

}  // namespace
}  // namespace tavro::platform
