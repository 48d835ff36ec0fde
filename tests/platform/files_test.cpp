/*
 * Checks reading, appending, removing and looking up files in a temporary folder, with DOS-style
 * names and DOS text. Text reading drops CR bytes and stops at 0x1A, appending writes each line
 * feed as CR LF, and binary reading changes nothing. TempDir dir(true) makes its folder the
 * current one, so it has to stand before the relative names that follow it. Calls give back
 * Expected values; many tests look only at success, while the RegularOnly ones also compare the
 * reason, the file and the step of a failure.
 */
#include "platform/files.h"
#include "platform/textreader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/filefailure.h"
#include "platform/regularfile.h"
#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using test::crlf;
using test::readbytes;
using test::TempDir;
using test::writebytes;

// The reason a call failed for; kNoFailure when it did not fail.
template <class T>
int why(const Expected<T>& result) {
    return result ? kNoFailure : result.failure().why;
}

// Collects what is left of the text from the current position. The loop keeps c as an int so that
// the byte 0xFF, returned as 255, is not taken for the -1 that ends the text.
std::string readall(TextReader& r) {
    std::string out;
    for (int c = r.getc(); c != -1; c = r.getc()) out.push_back(static_cast<char>(c));
    return out;
}

TEST(TextReader, DropsEveryCarriageReturn) {
    TempDir dir(true);
    writebytes("IN.TXT", "a\r\nb\rc\r\r\n\r");
    auto r = TextReader::open("IN.TXT", HostNames());
    ASSERT_TRUE(r);
    // Lone, doubled and trailing CRs all go, not just those before a line feed: b\rc becomes bc,
    // and the last \r adds nothing.
    EXPECT_EQ(readall(*r), "a\nbc\n");
    EXPECT_TRUE(r->eof());
    EXPECT_EQ(r->getc(), -1);
}

TEST(TextReader, TextWrittenAndReadBackAsDosText) {
    // What writing in text mode and opening again give: CR bytes dropped
    // wherever they stand, the text ended at a 0x1A byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"abc", "abc"},       {"\r", ""},          {"\r\rx\r", "x"},
        {"a\r\nb\r\n", "a\nb\n"}, {"x\r\x1A\ry", "x"}, {"\x1A\r", ""}, {std::string("\0\r\0", 3), std::string(2, '\0')},
    };
    // The case with NUL bytes is built with an explicit length of 3, because a plain literal would
    // end at its first NUL; only the CR between the two NULs is dropped.
    for (const auto& [in, out] : cases) {
        TextReader r = TextReader::fromdos(in);
        EXPECT_EQ(readall(r), out) << in;
    }
}

TEST(TextReader, CtrlZEndsTheText) {
    TempDir dir(true);
    writebytes("IN.TXT", "one\r\ntwo\x1Athree\r\n");
    auto r = TextReader::open("IN.TXT", HostNames());
    ASSERT_TRUE(r);
    // The text ends right after "two", with no line feed added, and the bytes behind the 0x1A are
    // not seen.
    EXPECT_EQ(readall(*r), "one\ntwo");
}

TEST(TextReader, KeepsHighBytes) {
    TempDir dir(true);
    writebytes("IN.TXT", "\xFF\x80機体\r\n");
    auto r = TextReader::open("IN.TXT", HostNames());
    ASSERT_TRUE(r);
    // A byte passed through a signed char would come back as -1 here and look like the end of the
    // text.
    EXPECT_EQ(r->getc(), 0xFF);
    EXPECT_EQ(r->getc(), 0x80);
    EXPECT_EQ(readall(*r), "機体\n");
}

// The size counts a place for a terminator, as with fgets, so gets(4) gives at most three
// characters. "abcdef\n" therefore comes as "abc", "def" and a lone "\n". An empty line is "\n"
// too, which keeps it apart from the end of the text, where there is no value, however often it is
// asked.
TEST(TextReader, GetsStopsAfterLineFeedOrAtSizeLessOne) {
    TextReader r("abcdef\nxy\n\nlast");
    EXPECT_EQ(r.gets(4), "abc");
    EXPECT_EQ(r.gets(4), "def");
    EXPECT_EQ(r.gets(4), "\n");
    EXPECT_EQ(r.gets(100), "xy\n");
    EXPECT_EQ(r.gets(100), "\n");
    EXPECT_EQ(r.gets(100), "last");
    EXPECT_FALSE(r.gets(100));
    EXPECT_FALSE(r.gets(100));
}

TEST(TextReader, GetsTakesAFullLineThatJustFits) {
    TextReader r("abc\nd");
    // Four characters fit in a size of 5, so the line feed comes with its line and the next call
    // starts at "d".
    EXPECT_EQ(r.gets(5), "abc\n");
    EXPECT_EQ(r.gets(5), "d");
    EXPECT_FALSE(r.gets(5));
}

TEST(TextReader, GetsAndGetcShareThePosition) {
    TextReader r("ab\ncd\n");
    EXPECT_EQ(r.getc(), 'a');
    EXPECT_EQ(r.gets(10), "b\n");
    EXPECT_EQ(r.getc(), 'c');
    EXPECT_EQ(r.gets(10), "d\n");
    EXPECT_TRUE(r.eof());
}

TEST(TextReader, MissingFileOrDirectoryDoesNotOpen) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("SUB"));
    EXPECT_FALSE(TextReader::open("NONE.TXT", HostNames()));
    EXPECT_FALSE(TextReader::open("SUB", HostNames()));
    EXPECT_FALSE(readbinary("NONE.TXT", HostNames()));
}

TEST(TextReader, OpensThroughADosPathInAnyCase) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("data"));
    writebytes("data/Armer.cat", "x\r\n");
    auto r = TextReader::open("DATA\\ARMER.CAT", HostNames());
    ASSERT_TRUE(r);
    EXPECT_EQ(readall(*r), "x\n");
}

TEST(ReadBinary, TakesTheBytesAsTheyAre) {
    TempDir dir(true);
    // Six bytes counted by hand, since the NUL before the b would cut the literal short. CR, 0x1A
    // and NUL are the bytes that text handling might drop or stop at.
    const std::string bytes("a\r\n\x1A\0b", 6);
    writebytes("WEPON.DAT", bytes);
    EXPECT_EQ(*readbinary("wepon.dat", HostNames()), bytes);
}

TEST(AppendText, WritesEveryLineFeedAsCrLf) {
    TempDir dir(true);
    ASSERT_TRUE(appendtext("OUT.TXT", "a\nb\n\nc", Links::follow, HostNames()));
    // The final c has no line feed, so no line end is added after it.
    EXPECT_EQ(readbytes("OUT.TXT"), "a\r\nb\r\n\r\nc");
}

TEST(AppendText, LeavesOtherBytesAlone) {
    TempDir dir(true);
    // A CR already in the text is written as it is, before the added one.
    ASSERT_TRUE(appendtext("OUT.TXT", std::string("x\r\n\x1A機\n", 7), Links::follow, HostNames()));
    // The lengths 7 and 9 count 機 as two bytes; the two extra bytes are the CRs put before the two
    // line feeds.
    EXPECT_EQ(readbytes("OUT.TXT"), std::string("x\r\r\n\x1A機\r\n", 9));
}

TEST(AppendText, CreatesThenAddsToTheEnd) {
    TempDir dir(true);
    ASSERT_TRUE(appendtext("LOG.TXT", "one\n", Links::follow, HostNames()));
    ASSERT_TRUE(appendtext("LOG.TXT", "two\n", Links::follow, HostNames()));
    EXPECT_EQ(readbytes("LOG.TXT"), crlf("one\ntwo\n"));
}

TEST(AppendText, FindsTheFileUnderAnotherCase) {
    TempDir dir(true);
    writebytes("_tavro.lst", "old\r\n");
    ASSERT_TRUE(appendtext("_TAVRO.LST", "new\n", Links::follow, HostNames()));
    EXPECT_EQ(readbytes("_tavro.lst"), "old\r\nnew\r\n");
    // The listing shows that no second file was made under the upper-case spelling, which a host
    // that tells case apart would allow.
    EXPECT_EQ(test::listdir("."), std::vector<std::string>{"_tavro.lst"});
}

TEST(AppendText, NewFileKeepsTheBuiltNameInAnExistingDirectory) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("out"));
    ASSERT_TRUE(appendtext("OUT\\NEW.TXT", "z\n", Links::follow, HostNames()));
    // OUT resolves to the existing folder "out", while NEW.TXT matches nothing there and keeps the
    // case it was given.
    EXPECT_EQ(readbytes("out/NEW.TXT"), "z\r\n");
}

TEST(AppendText, FailsWhenTheDirectoryIsMissing) {
    TempDir dir(true);
    EXPECT_FALSE(appendtext("NODIR\\NEW.TXT", "z\n", Links::follow, HostNames()));
}

TEST(Links, RefuseDoesNotWriteThroughASymbolicLink) {
    TempDir dir(true);
    writebytes("target.txt", "keep");
    TAVRO_LINK_OR_SKIP("target.txt", "_TAVRO.$$$");
    EXPECT_FALSE(appendtext("_TAVRO.$$$", "x\n", Links::refuse, HostNames()));
    // The return value alone would not show whether something was written before the refusal, so
    // the target's bytes are compared as well.
    EXPECT_EQ(readbytes("target.txt"), "keep");
}

TEST(Links, RefuseStillWritesARegularFile) {
    TempDir dir(true);
    ASSERT_TRUE(appendtext("_TAVRO.$$$", "x\n", Links::refuse, HostNames()));
    // The second call meets a file that already exists: refuse turns down links, not existing
    // files.
    ASSERT_TRUE(appendtext("_TAVRO.$$$", "y\n", Links::refuse, HostNames()));
    EXPECT_EQ(readbytes("_TAVRO.$$$"), "x\r\ny\r\n");
}

TEST(Links, FollowWritesThroughTheLink) {
    TempDir dir(true);
    writebytes("target.txt", "keep");
    TAVRO_LINK_OR_SKIP("target.txt", "LINK.TXT");
    ASSERT_TRUE(appendtext("LINK.TXT", "x\n", Links::follow, HostNames()));
    EXPECT_EQ(readbytes("target.txt"), "keepx\r\n");
}

// Only regular files are read or written: anything else at the name is
// refused at once, and a FIFO never makes the program wait.
TEST(RegularOnly, FifosAndFoldersAreRefused) {
    TempDir dir(true);
#ifdef _WIN32
    const std::string pipe = "NUL";  // a device where a file should be
#else
    // Nothing opens the other end of this FIFO, so an ordinary blocking open for reading would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo("PIPE.TXT", 0644), 0);
    const std::string pipe = "PIPE.TXT";
#endif
    ASSERT_TRUE(test::makedir("SUB"));
    EXPECT_EQ(why(TextReader::open(pipe, {})), kNotRegular);
    // A folder has its own reason, EISDIR, for reading and appending alike; the pipe or device
    // gives kNotRegular.
    EXPECT_EQ(why(readbinary("SUB", {})), EISDIR);
    EXPECT_FALSE(canread(pipe, HostNames()));
    EXPECT_EQ(why(appendtext(pipe, "x\n", Links::refuse, {})), kNotRegular);
    EXPECT_EQ(why(appendtext("SUB", "x\n", Links::follow, {})), EISDIR);
    writebytes("A.TXT", "x");
    EXPECT_TRUE(canread("a.txt", HostNames()));
}

TEST(RegularOnly, LimitAndReasons) {
    TempDir dir(true);
    writebytes("BIG.TXT", std::string(100, 'a'));
    // The limit is inclusive: 100 bytes are too many for 99 but open with 100.
    EXPECT_EQ(why(TextReader::open("BIG.TXT", {}, 99)), kTooLarge);
    EXPECT_TRUE(TextReader::open("BIG.TXT", {}, 100));
    EXPECT_EQ(why(TextReader::open("NONE.TXT", {})), ENOENT);
    EXPECT_EQ(why(removefile("NONE.TXT", {})), ENOENT);
    // The text is handed over whole, without a copy.
    auto r = TextReader::open("BIG.TXT", HostNames());
    ASSERT_TRUE(r);
    r->getc();
    // take() gives all 100 bytes although getc() has already moved the position past the first. It
    // is called on an rvalue, so r is not read again afterwards.
    EXPECT_EQ(std::move(*r).take(), std::string(100, 'a'));
    // A link refused says so.
    TAVRO_LINK_OR_SKIP("BIG.TXT", "LINK.TXT");
    EXPECT_EQ(why(appendtext("LINK.TXT", "x\n", Links::refuse, {})), kLinkRefused);
}

// A failure names the file as the program gave it and the step that
// failed; its text leaves the step out unless asked, as the messages always
// have.
TEST(RegularOnly, AFailureNamesTheFileAndTheStep) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("SUB"));
    writebytes("BIG.TXT", std::string(100, 'a'));
    struct Case {
        Expected<Done> result;
        const char* file;
        int why;
        const char* step;
    };
    // Drops the value of a successful call and keeps the failure, so that calls with different
    // value types fit in one table of Expected<Done>.
    auto done = [](auto result) -> Expected<Done> {
        if (result) return Done{};
        return result.failure();
    };
    // The calls run while this table is built, so SUB and BIG.TXT have to exist by now. A folder
    // fails at the open step, but a file over the limit opens and fails only at the read step.
    const Case cases[] = {
        {done(TextReader::open("sub", {})), "sub", EISDIR, "open"},
        {done(readbinary("BIG.TXT", {}, 99)), "BIG.TXT", kTooLarge, "read"},
        {appendtext("SUB", "x\n", Links::follow, {}), "SUB", EISDIR, "open"},
        {removefile("NONE.TXT", {}), "NONE.TXT", ENOENT, "remove"},
    };
    for (const Case& c : cases) {
        // Stops the test on an unexpected success, before failure() is asked of a result that has
        // none.
        ASSERT_FALSE(c.result) << c.file;
        // The first case expects "sub", the spelling passed in, although the folder on disk is
        // SUB.
        EXPECT_EQ(c.result.failure().file, c.file);
        EXPECT_EQ(c.result.failure().why, c.why) << c.file;
        EXPECT_EQ(c.result.failure().op, c.step) << c.file;
    }
    const Failure& sub = cases[0].result.failure();
    EXPECT_EQ(sub.text(), "sub: " + failuretext(EISDIR));
    EXPECT_EQ(sub.text(StepShown::yes), "sub: open: " + failuretext(EISDIR));
}

TEST(FileOps, RemoveFindsTheFileUnderAnotherCase) {
    TempDir dir(true);
    writebytes("b.txt", "data");
    EXPECT_TRUE(removefile("B.TXT", HostNames()));
    EXPECT_FALSE(test::exists("b.txt"));
    // Removing a name that is no longer there counts as a failure, not as work already done.
    EXPECT_FALSE(removefile("B.TXT", HostNames()));
}

TEST(FileOps, WorkThroughDosDirectories) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("mail"));
    writebytes("mail/ak1.bak", "1");
    // Both the folder and the file are spelled in another case here; the removal below mixes an
    // upper-case folder with a lower-case stem.
    EXPECT_EQ(filekind("MAIL\\AK1.BAK", HostNames()), FileKind::regular);
    EXPECT_TRUE(removefile("MAIL\\ak1.bak", HostNames()));
    EXPECT_FALSE(test::exists("mail/ak1.bak"));
}

}  // namespace
}  // namespace tavro::platform
