// Names on a host that spells them in UTF-8: the program's Shift-JIS names
// become UTF-8 where they meet the file system, and the file system's names
// come back as Shift-JIS. Narrow literals here are Shift-JIS.
#include "platform/hostnames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dirsearch.h"
#include "platform/files.h"
#include "platform/textreader.h"
#include "platform/hostpath.h"
#include "platform/regularfile.h"
#include "support/tempdir.h"
#include "support/utf8text.h"

namespace tavro::platform {
namespace {

using test::readbytes;
using test::TempDir;
using test::utf8;
using test::writebytes;

// The file system's side of a UTF-8 system's names: a POSIX host's rule.
// Windows keeps its names in UTF-16, which the program's names always meet
// through code page 932, whatever the console shows.
#ifdef _WIN32
#define TAVRO_SKIP_ON_WINDOWS_NAMES() GTEST_SKIP() << "Windows names are UTF-16, not the bytes of a UTF-8 system"
#else
#define TAVRO_SKIP_ON_WINDOWS_NAMES() static_cast<void>(0)
#endif

const HostNames kUtf8 = HostNames::utf8();
// Outside the test macros, which would make a Shift-JIS literal of the text.
const std::string kHangulName = utf8(u8"한.DAT");
const std::string kEmojiName = utf8(u8"\U0001F600.DAT");
const std::string kEmojiFile = utf8(u8"\U0001F600.dat");

TEST(HostNames, SpellsNamesBothWays) {
    EXPECT_EQ(kUtf8.host("ランサー.DAT"), utf8(u8"ランサー.DAT"));
    EXPECT_EQ(kUtf8.host("ｴﾝﾄﾘｰ"), utf8(u8"ｴﾝﾄﾘｰ"));
    EXPECT_EQ(kUtf8.host("AK.DAT"), "AK.DAT");
    EXPECT_EQ(kUtf8.host("\x82"), "\x82");  // no Shift-JIS: the bytes as they came
    EXPECT_EQ(kUtf8.dos(utf8(u8"ランサー.DAT")), "ランサー.DAT");
    EXPECT_EQ(kUtf8.dos("AK.DAT"), "AK.DAT");
    EXPECT_EQ(kUtf8.dos("ランサー.DAT"), std::nullopt);  // Shift-JIS bytes are no UTF-8
    EXPECT_EQ(kUtf8.dos(kHangulName), std::nullopt);
    EXPECT_EQ(kUtf8.dos_or_bytes(kHangulName), kHangulName);

    const HostNames plain;
    EXPECT_FALSE(plain.converts());
    EXPECT_EQ(plain.host("ランサー.DAT"), "ランサー.DAT");
    EXPECT_EQ(plain.dos(utf8(u8"ランサー")), utf8(u8"ランサー"));
}

TEST(HostNames, PathsOpenAndCreateUnderTheirUtf8Names) {
    TAVRO_SKIP_ON_WINDOWS_NAMES();
    TempDir dir(true);
    ASSERT_TRUE(test::makedir(utf8(u8"エントリー")));
    writebytes(utf8(u8"エントリー/ナギ.dat"), "1");

    // Found whatever the case of its ASCII letters, in a directory named in UTF-8.
    EXPECT_EQ(hostpath("エントリー\\ナギ.DAT", kUtf8), utf8(u8"エントリー/ナギ.dat"));
    EXPECT_EQ(exactpath("エントリー\\ナギ.dat", kUtf8), utf8(u8"エントリー/ナギ.dat"));
    ASSERT_TRUE(TextReader::open("エントリー\\ナギ.DAT", kUtf8));
    EXPECT_EQ(TextReader::open("エントリー\\ナギ.DAT", kUtf8)->rest(), "1");

    // A new file gets the UTF-8 spelling of the name the program built.
    ASSERT_TRUE(appendtext("エントリー\\ランサー.DAT", "x\n", Links::follow, kUtf8));
    EXPECT_EQ(readbytes(utf8(u8"エントリー/ランサー.DAT")), "x\r\n");
    EXPECT_EQ(filekind("エントリー\\ランサー.DAT", kUtf8), FileKind::regular);
    EXPECT_TRUE(removefile("エントリー\\ランサー.DAT", kUtf8));
    EXPECT_FALSE(test::exists(utf8(u8"エントリー/ランサー.DAT")));

    // Without the conversion the Shift-JIS name names another file.
    EXPECT_FALSE(TextReader::open("エントリー\\ナギ.DAT", HostNames()));
}

TEST(HostNames, NamesWithoutAShiftJisSpellingKeepTheirBytes) {
    TAVRO_SKIP_ON_WINDOWS_NAMES();
    TempDir dir(true);
    writebytes("\x83\x89\x83\x93.dat", "sjis");  // a Shift-JIS name left by an old system
    writebytes(kEmojiFile, "emoji");  // no Shift-JIS for it
    writebytes(utf8(u8"ナギ.dat"), "nagi");
    writebytes(utf8(u8"ｶﾅ.txt"), "");

    FoundFiles found = findfiles("*.DAT", kUtf8);
    std::vector<std::string> names, real;
    for (const FoundFile& f : found) {
        names.push_back(f.name);
        real.push_back(f.realname);
    }
    // In byte order of the names as the program has them.
    EXPECT_EQ(names, (std::vector<std::string>{"ナギ.DAT", "ラン.DAT", kEmojiName}));
    EXPECT_EQ(real, (std::vector<std::string>{utf8(u8"ナギ.dat"), "\x83\x89\x83\x93.dat", kEmojiFile}));

    // Each found name opens again by the name the search gave.
    for (const FoundFile& f : found) EXPECT_TRUE(TextReader::open(f.name, kUtf8)) << f.realname;
    EXPECT_EQ(TextReader::open("ラン.DAT", kUtf8)->rest(), "sjis");

    // Patterns match the program's spelling: a double-byte character and a
    // half-width katakana are one character each.
    EXPECT_EQ(findfiles("ナ?.DAT", kUtf8).size(), 1u);
    EXPECT_EQ(findfiles("??.TXT", kUtf8).size(), 1u);
    EXPECT_EQ(findfiles("??.TXT", HostNames()).size(), 0u);  // six bytes without the conversion
}

TEST(HostNames, SearchesADirectoryNamedInUtf8) {
    TAVRO_SKIP_ON_WINDOWS_NAMES();
    TempDir dir(true);
    ASSERT_TRUE(test::makedir(utf8(u8"エントリー")));
    writebytes(utf8(u8"エントリー/ak1.dat"), "");
    FoundFiles found = findfiles("エントリー\\*.DAT", kUtf8);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "AK1.DAT");
    EXPECT_TRUE(findfiles("エントリー\\*.DAT", HostNames()).empty());
}

}  // namespace
}  // namespace tavro::platform
