// Files that no editor would write: the reader must come back with a result
// or end the program through its own exit, and never read or write outside
// its buffers (this test also runs under the sanitizers).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "akdata/akfile.h"
#include "akdata/akrow.h"
#include "platform/exit.h"

namespace tavro {
namespace {

using test::akfile;
using test::akrow;

// Shortened copies of one good row come first, beginning with an empty file, then two kinds of
// random bytes, then files that each strain one limit. The good row has a quoted line feed in
// field 3 and parentheses in field 44, so the cuts are made in a row that already needs special
// handling.
std::vector<std::string> hostilefiles() {
    std::vector<std::string> files;
    const std::string full = akfile(akrow(354, {{3, "\"ブレ\nイド\""}, {44, "MD(改)"}}));
    for (std::size_t cut = 0; cut < full.size(); cut += 37) files.push_back(full.substr(0, cut));

    // The seed is fixed, so the file number in a failure trace leads to the same bytes on the next
    // run.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 40; ++i) {
        std::string f(static_cast<std::size_t>(200 + 97 * i), '\0');
        for (char& c : f) c = static_cast<char>(byte(rng));
        files.push_back(f);
    }
    // Random bytes drawn from the ones the reader treats specially.
    const std::string special = "\",\n\r()\x1A\xFF" "0123456789機";
    // Both ends of the range can be drawn, hence size() - 1. The two bytes of 機 are drawn apart,
    // so a lead byte can stand without its trail byte.
    std::uniform_int_distribution<std::size_t> pick(0, special.size() - 1);
    for (int i = 0; i < 40; ++i) {
        std::string f;
        for (int n = 0; n < 3000; ++n) f += special[pick(rng)];
        files.push_back(f);
    }

    const std::string longline(10000, 'X');
    files.push_back(akfile(akrow(354, {{3, longline}})));
    files.push_back(akfile(akrow(354, {{44, "(" + longline + ")"}})));
    files.push_back(akfile("機体" + longline + "\n" + akrow(354)));
    files.push_back(akfile(longline));
    files.push_back(akfile(akrow(354, {{3, "\"unclosed"}})));
    files.push_back(akfile(akrow(354, {{44, "\"(unclosed"}})));
    files.push_back(akfile(akrow(354, {{1, "\xFF"}, {3, "\xFF\xFF"}, {74, "\xFF"}})));
    files.push_back(std::string(5000, '\xFF'));
    files.push_back(std::string(5000, ','));
    files.push_back(std::string(5000, '\n'));
    files.push_back(std::string(5000, '"'));
    files.push_back("1,2,3,4," + std::string(3000, '\x81'));
    files.push_back("1,2,3," + longline + "\n");  // an ID far too long
    return files;
}

TEST(ReadAkHostile, ReturnsOrEndsTheProgram) {
    test::TempDir dir(true);
    // One record serves the whole loop, so each file is read over what the files before it left.
    AkData ak;
    int n = 0;
    bool returned = false, ended = false;
    for (const std::string& bytes : hostilefiles()) {
        SCOPED_TRACE("file " + std::to_string(n++));
        test::writebytes(dir.file("AK.DAT"), bytes);
        // A fresh console per file keeps the output checks below to that file's own messages.
        platform::BufferConsole con;
        try {
            int rc = readak(ak, "AK.DAT", con);
            ASSERT_TRUE(rc == 0 || rc == -1) << rc;
            returned = true;
            if (rc == 0) {
                // The limits count bytes: a name field of 10000 bytes must come back as 29 or
                // fewer.
                EXPECT_LE(ak.id.size(), 16u);
                EXPECT_LE(ak.name.size(), 29u);
                EXPECT_LE(ak.parentext.size(), 8u);
                EXPECT_LE(ak.sensortag.size(), 7u);
                EXPECT_LE(ak.ver.size(), 15u);
                for (const WeaponSlot& w : ak.w) EXPECT_LE(w.name.size(), 31u);
                EXPECT_EQ(ak.w[9].target, 1);
            }
            EXPECT_EQ(con.output(), "");
        } catch (const platform::ProgramExit& e) {
            // An overlong ID is the one accepted reason to end. Searching back from position 0
            // makes this a starts-with check, as the ID printed after the colon differs between
            // files.
            EXPECT_EQ(e.status, -1);
            ended = true;
            EXPECT_EQ(con.output().rfind("IDが長すぎます。:", 0), 0u) << con.output();
        }
    }
    EXPECT_TRUE(returned && ended) << "the files should reach both ways out";
}

}  // namespace
}  // namespace tavro
