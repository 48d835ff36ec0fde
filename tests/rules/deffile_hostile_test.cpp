// Definition files that no organiser would write: the reader must come back
// with one of its results or end the program through its own exit, and never
// read or write outside its buffers (this test also runs under the sanitizers).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/exit.h"
#include "rules/deffile.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

std::vector<std::string> hostilefiles() {
    std::vector<std::string> files;
    std::mt19937 rng(20261220);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 40; ++i) {
        std::string f(static_cast<std::size_t>(100 + 131 * i), '\0');
        for (char& c : f) c = static_cast<char>(byte(rng));
        files.push_back(f);
    }
    // Lines built from what the classifier and the keyword scanner look at.
    const std::vector<std::string> pieces = {"+", "-", "Ｍ", "\x81", " ", "\t", ";", "\n", "MAIL", "WEPON",
                                             "LOG", "PILOT", "VER", "RANGE", "LOCAL", "\\", "表", "x"};
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    for (int i = 0; i < 60; ++i) {
        std::string f;
        for (int n = 0; n < 400; ++n) f += pieces[pick(rng)];
        files.push_back(f);
    }
    files.push_back("MAIL " + std::string(10000, 'M') + " " + std::string(10000, 'D') + "\n");
    files.push_back("+" + std::string(9999, '\x82'));  // lead bytes to the very end
    files.push_back("Ｍ" + std::string(9998, ' ') + "\x82");
    std::string names;  // more name lines than the list holds, with trail bytes 0x5C
    for (int i = 0; i < 60; ++i) names += "表表\\" + std::string(300, '\x95') + "\n";
    files.push_back(names);
    return files;
}

TEST(ReadDefHostile, ReturnsAResultOrEndsTheProgram) {
    test::TempDir dir(true);
    int results = 0, overflows = 0;
    for (const std::string& bytes : hostilefiles()) {
        test::writebytes("HOSTILE.DEF", bytes);
        Settings set;
        platform::BufferConsole con;
        try {
            const platform::Expected<int16_t> read = readdef(set, "HOSTILE.DEF", con);
            ASSERT_TRUE(read);
            const int16_t r = *read;
            EXPECT_TRUE(r == 0 || r == 1 || r == 256) << r;
            ++results;
        } catch (const platform::ProgramExit& e) {
            EXPECT_EQ(e.status, -2);
            ++overflows;
        }
        EXPECT_GE(set.bancount, 0);
        EXPECT_LE(set.bancount, kBanListSize);
        // Paths are held whole: no token is longer than a line.
        for (const std::string* text : {&set.mailfile, &set.maildir, &set.wepdir, &set.logfile, &set.pilotfile}) {
            EXPECT_LE(text->size(), bytes.size() + 1);
        }
        EXPECT_LE(set.pilotname.size(), kTextField);
        EXPECT_LE(set.wepver.size(), kVersionField);
    }
    EXPECT_GT(results, 0);
    EXPECT_GT(overflows, 0);
}

}  // namespace
}  // namespace tavro
