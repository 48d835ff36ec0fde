// An mbox read on several threads gives the mail extraction the same text as
// one read a message after the other: a mixed mailbox of 2,000 messages
// (every encoding Japanese mail comes in, attachments, mails whose parts
// are too large or nested too deep, each said on standard error, and a
// message whose stated length runs past the next "From " line) lists the
// same AKs with the same senders, says the same lines and reports the same
// mails and subjects with one thread and with many.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_support.h"
#include "cli/mail_support.h"
#include "cli/run_tavro.h"
#include "cli/samerun.h"

namespace tavro::test {
namespace {

#if TAVRO_HAS_MAILBOX && !defined(_WIN32)

using Json = nlohmann::json;

struct Seen {
    TavroRun run;
    Json report;
};

class ParallelMbox : public ::testing::Test {
protected:
    // `tail`: bytes after the generated messages.
    void makembox(const std::string& tail = {}) {
        const std::string gen = "python3 " TAVRO_SOURCE_DIR "/bench/genmbox.py 1000 '" + dir.file("a.mbox") + "'";
        const std::string hostile =
            "python3 " TAVRO_SOURCE_DIR "/tests/mailbox/gen/hostile_mbox.py '" + dir.file("h.mbox") + "' 600";
        ASSERT_EQ(std::system(gen.c_str()), 0);
        ASSERT_EQ(std::system(hostile.c_str()), 0);
        const std::string a = readbytes(dir.file("a.mbox"));
        writebytes(dir.file("mail.mbox"), a + readbytes(dir.file("h.mbox")) + a + tail);
    }

    // The prompted extraction's listing pass, ended by the end of input.
    Seen run(const std::string& threads) {
        Seen seen{runtavro(dir.path(), {"-S0", "--report", "r.json", "mail.mbox"}, {{"TAVRO_THREADS", threads}}), {}};
        seen.report = Json::parse(readbytes(dir.file("r.json")));
        seen.report.at("run").erase("date");
        return seen;
    }

    Seen expectsame() {
        const Seen one = run("1");
        for (const char* threads : {"2", "7", "16"}) {
            const Seen many = run(threads);
            expectsamerun(many.run, one.run, threads);
            EXPECT_EQ(many.report, one.report) << "TAVRO_THREADS=" << threads;
        }
        return one;
    }

    TempDir dir;
};

TEST_F(ParallelMbox, MixedMailboxListsTheSame) {
    makembox();
    const Seen one = expectsame();
    EXPECT_EQ(one.run.status, 0);
    // The hostile mails are said, each naming its message by its number in
    // the whole mailbox.
    EXPECT_NE(one.run.err.find(": message 1001 <hostile.01@example.jp>"), std::string::npos) << one.run.err;
    EXPECT_NE(one.run.err.find(": message 1002 <hostile.deep19@example.jp>"), std::string::npos);
    EXPECT_EQ(one.report.at("aks").size(), 2000u + 2u);  // the hostile mails that reach their AK
}

TEST_F(ParallelMbox, LengthPastTheNextFromLine) {
    // A message whose Content-Length covers a "From " line in its text and
    // a header after it: the lines are the message's, not another message.
    const std::string body = "the text\nFrom fake@example.jp Sat Nov 14 00:00:00 2026\n"
                             "From: FAKE <fake@example.jp>\nSubject: fake\n\n" +
                             mailak(mailfixture("AK900001"));
    makembox("From late@example.jp Sat Nov 14 00:00:00 2026\nFrom: LATE <late@example.jp>\n"
             "Subject: late\nContent-Length: " + std::to_string(body.size()) + "\n\n" + body);
    const Seen one = expectsame();
    // The AK after the line is the late mail's.
    const Json& last = one.report.at("aks").back();
    EXPECT_EQ(last.at("id"), "AK900001");
    EXPECT_NE(last.at("mail").dump().find("LATE"), std::string::npos) << last.at("mail").dump();
}

TEST_F(ParallelMbox, AScanThatStopsStillSaysTheMailboxFirst) {
    // The scan goes on while the mbox is still read; when it stops at its
    // first AK (no work file can be made), what the messages said comes
    // first all the same, and all of it, as when the mbox is read before
    // the scan. A message that cannot be read so in the middle (its length
    // runs past the next "From " line) has the rest read one message after
    // the other, from it on.
    const std::string body = "the text\nFrom fake@example.jp Sat Nov 14 00:00:00 2026\n"
                             "From: FAKE <fake@example.jp>\nSubject: fake\n\n" +
                             mailak(mailfixture("AK900001"));
    makembox();
    const std::string a = readbytes(dir.file("a.mbox"));
    writebytes(dir.file("mail.mbox"), a + "From late@example.jp Sat Nov 14 00:00:00 2026\nFrom: LATE <late@example.jp>\n"
                                          "Subject: late\nContent-Length: " + std::to_string(body.size()) + "\n\n" +
                                          body + readbytes(dir.file("h.mbox")) + a);
    for (const char* temp : {"", "NOSUCHDIR"}) {
        SCOPED_TRACE(std::string("TEMP=") + temp);
        auto runwith = [&](const char* threads) {
            return runtavro(dir.path(), {"-S0", "mail.mbox"}, {{"TAVRO_THREADS", threads}, {"TEMP", temp}});
        };
        const TavroRun one = runwith("1");
        for (const char* threads : {"2", "16"}) {
            const TavroRun many = runwith(threads);
            expectsamerun(many, one, threads);
        }
        // The hostile mails after the middle one are said, before anything
        // of the scan's.
        const std::size_t hostile = one.err.find(": message 1002 <hostile.01@example.jp>");
        ASSERT_NE(hostile, std::string::npos) << one.err;
        if (*temp) {
            EXPECT_EQ(one.status, 255);
            EXPECT_LT(hostile, one.err.find("NOSUCHDIR")) << one.err;
        }
    }
}

#endif

}  // namespace
}  // namespace tavro::test
