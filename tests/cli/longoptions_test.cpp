// --help and --version as a user meets them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"

namespace tavro::test {
namespace {

#ifdef _WIN32
const std::string kManual = "マニュアル: tavro.html（日本語: tavro.ja.html）\n";
#else
const std::string kManual = "マニュアル: man tavro（日本語: man -L ja tavro）\n";
#endif

// The long options follow the usage screen, from the program's table.
const std::string kLongOptions =
    "ロングオプション\n"
    "--help          :  この画面とマニュアルの在りか。\n"
    "--version       :  版の表示。\n"
    "--report ﾌｧｲﾙ名 :  実行の報告（.json か .html）。\n"
    "--title 題      :  報告の題（大会の名前など）。\n"
    "--no-wait       :  ほかの実行がフォルダーを使っていれば待たずに終える。\n"
    "--checker-page ﾌｧｲﾙ名 :  参加者が AK を調べるウェブページを作る。\n"
    "--replies ﾌｫﾙﾀﾞｰ :  メールの AK ごとに参加者への返信を書く。\n"
    "--from ｱﾄﾞﾚｽ    :  返信の差出人（主催者のアドレス）。\n"
    "--reply-template ﾌｧｲﾙ名 :  返信の文面のテンプレート。\n"
    "--reply-charset 文字ｺｰﾄﾞ :  返信の文字コード（iso-2022-jp か utf-8）。\n";

TEST(LongOptionsRun, HelpShowsTheUsageAndWhereTheManualIs) {
    TempDir dir;
    // The second list puts --help between other arguments: it must still give the same screen and
    // status 0, with nothing on standard error.
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"-x", "--help", "A.DAT"}}) {
        TavroRun run = runtavro(dir.path(), args);
        EXPECT_EQ(run.out, usagescreen() + kLongOptions + kManual);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
    // A long option the program does not know is an option error, as before.
    TavroRun run = runtavro(dir.path(), {"--hlep"});
    // Standard output names the option in capitals, while standard error repeats it as it was
    // typed.
    EXPECT_EQ(run.out, "Option Error !! :--HLEP\n");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, "tavro: --hlep: no such option; did you mean --help?\n");
}

#ifndef _WIN32
// What git says of the sources' own checkout, or nothing outside one.
std::string gitdescribe() {
    namespace fs = std::filesystem;
    const std::string src = TAVRO_SOURCE_DIR;
    auto output = [](const std::string& command) {
        std::string out;
        // A null pipe leaves the result empty, the same answer as a command that fails.
        if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            // A failing command may have printed something first; its output is dropped so that
            // callers need only test for an empty string.
            if (::pclose(p) != 0) out.clear();
        }
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    };
    const std::string top = output("git -C '" + src + "' rev-parse --show-toplevel");
    std::error_code ec;
    // Git also searches the parent folders, so sources unpacked inside another repository would
    // get that one's description. Only a top level that is the source folder itself counts; with
    // the error code, a path that cannot be compared gives false instead of throwing.
    if (top.empty() || !fs::equivalent(top, src, ec)) return "";
    // Without a tag, --always falls back to the abbreviated commit; --dirty marks changed tracked
    // files. This is asked while the test runs, so the program must report the checkout's state as
    // it is now.
    return output("git -C '" + src + "' describe --tags --always --dirty");
}
#endif

TEST(LongOptionsRun, VersionNamesTheProjectVersionAndTheCheckout) {
    TempDir dir;
    TavroRun run = runtavro(dir.path(), {"--version"});
#ifdef _WIN32
    // No git to ask under wine: the checkout's part is only seen to be one.
    const std::string head = std::string("tavro ") + TAVRO_PROJECT_VERSION;
    // This has to stop the test on failure, since substr below throws when the output is shorter
    // than the head.
    ASSERT_EQ(run.out.rfind(head, 0), 0u) << run.out;
    const std::string rest = run.out.substr(head.size(), run.out.find('\n') - head.size());
    // The brackets and the blank take three characters, so a size above 3 means there is text
    // between them.
    EXPECT_TRUE(rest.empty() || (rest.rfind(" (", 0) == 0 && rest.size() > 3 && rest.back() == ')')) << run.out;
    // For " (abc)", of size 6, this takes three characters from position 2: "abc".
    const std::string describe = rest.empty() ? "" : rest.substr(2, rest.size() - 3);
#else
    const std::string describe = gitdescribe();
#endif
    std::string want = std::string("tavro ") + TAVRO_PROJECT_VERSION + (describe.empty() ? "" : " (" + describe + ")");
#if !TAVRO_HAS_MAILBOX
    want += "\nwithout the reader of Internet mail (mbox, messages, Maildir)";
#endif
    EXPECT_EQ(run.out, want + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace tavro::test
