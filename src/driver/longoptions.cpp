/*
 * Turns words such as --report into settings on the RunContext before the single-dash options are
 * read. A fixed table pairs each name with a handler; takelongoptions matches the arguments
 * against it, collects the value, calls the handler at once and hands back the other arguments in
 * their order. Handlers either store into the context or end the program through
 * platform::exitprogram, which the code relies on not to return. nearestlongoption searches the
 * same table by edit distance to find the name a mistyped word was closest to.
 */
#include "driver/longoptions.h"

#include <algorithm>
#include <array>
#include <vector>

#include "driver/usage.h"
#include "driver/version.h"
#include "platform/exit.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "report/writereport.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro {

namespace {

void help(RunContext& ctx, const std::string&) {
    showusage(ctx.con);
    // The usage screen names the options of old; the program's own follow,
    // from their table.
    ctx.con.write("ロングオプション\n");
    for (const LongOption& o : longoptions()) {
        std::string word = "--" + std::string(o.name);
        if (o.takesvalue) word += " " + std::string(o.valuename);
        // A word longer than the column keeps a space before its colon.
        ctx.con.printf("%-15s :  %s\n", word.c_str(), std::string(o.about).c_str());
    }
    // The release for Windows carries the manual pages as HTML beside tavro.exe.
    ctx.con.write(platform::buildsystem() == platform::System::windows
                      ? "マニュアル: tavro.html（日本語: tavro.ja.html）\n"
                      : "マニュアル: man tavro（日本語: man -L ja tavro）\n");
    platform::exitprogram(platform::kShown);
}

void version(RunContext& ctx, const std::string&) {
    ctx.con.write(versiontext() + "\n");
    platform::exitprogram(platform::kShown);
}

// A report of the run, written at its end (report/), as many as asked.
void report(RunContext& ctx, const std::string& file) {
    // The name is checked while the arguments are read, so a bad one stops the program before the
    // run starts. Repeated --report options add up, while a repeated --from or --replies keeps the
    // last value.
    if (!report::reportformat(file)) {
        ctx.con.error(text::cformat(_("--report %s: the name must end in .json or .html"), file.c_str()));
        platform::exitprogram(platform::kFailed);
    }
    ctx.reportfiles.push_back(file);
}

void nowait(RunContext& ctx, const std::string&) { ctx.nowait = true; }

void checkerpage(RunContext& ctx, const std::string& file) { ctx.checkerpage = file; }

// The replies to the players of a mail run (replies/), made ready before
// the run does any work.
void replies(RunContext& ctx, const std::string& dir) { ctx.replies.dir = dir; }
void from(RunContext& ctx, const std::string& address) { ctx.replies.from = address; }
void replytemplate(RunContext& ctx, const std::string& file) { ctx.replies.templatefile = file; }
void replycharset(RunContext& ctx, const std::string& charset) {
    std::string lower;
    // Adding 32 turns an ASCII capital into its small letter, 'U' (85) into 'u' (117), so "UTF-8"
    // and "utf-8" compare equal. The error still quotes the word as typed.
    for (char c : charset) lower += static_cast<char>(text::isasciiupper(static_cast<unsigned char>(c)) ? c + 32 : c);
    if (lower != "utf-8" && lower != "iso-2022-jp") {
        ctx.con.error(text::cformat(_("--reply-charset %s: the replies are written in iso-2022-jp or utf-8"), charset.c_str()));
        platform::exitprogram(platform::kFailed);
    }
    ctx.replies.utf8 = lower == "utf-8";
}

// The order of the rows matters: --help lists them in it, and nearestlongoption lets the earlier
// row win a tie. The size must match the rows, as a larger one would add nameless entries without
// a handler.
constexpr std::array<LongOption, 10> kLongOptions{{
    {"help", false, help, {}, "この画面とマニュアルの在りか。"},
    {"version", false, version, {}, "版の表示。"},
    {"report", true, report, "ﾌｧｲﾙ名", "実行の報告（.json か .html）。"},
    {"title", true, report::title, "題", "報告の題（大会の名前など）。"},
    {"no-wait", false, nowait, {}, "ほかの実行がフォルダーを使っていれば待たずに終える。"},
    {"checker-page", true, checkerpage, "ﾌｧｲﾙ名", "参加者が AK を調べるウェブページを作る。"},
    {"replies", true, replies, "ﾌｫﾙﾀﾞｰ", "メールの AK ごとに参加者への返信を書く。"},
    {"from", true, from, "ｱﾄﾞﾚｽ", "返信の差出人（主催者のアドレス）。"},
    {"reply-template", true, replytemplate, "ﾌｧｲﾙ名", "返信の文面のテンプレート。"},
    {"reply-charset", true, replycharset, "文字ｺｰﾄﾞ", "返信の文字コード（iso-2022-jp か utf-8）。"},
}};

// Edits that turn one word into the other, a swap of two neighbours
// counting as one.
std::size_t typos(std::string_view a, std::string_view b) {
    // d[i][j] is the fewest edits that turn the first i bytes of a into the first j bytes of b.
    // Row 0 is insertions alone, column 0 deletions alone.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // The last two bytes are each other's reverse, so the pair costs one edit on top of
            // d[i - 2][j - 2]: "hlep" reaches "help" with 1, where substitutions alone need 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The word of "--word" or "--word=value"; empty when `arg` is no long option.
std::string_view longword(std::string_view arg) {
    // A lower-case letter must follow the dashes, so a bare "--" and "--HELP" give an empty word
    // and stay for readargs.
    if (arg.size() < 3 || !arg.starts_with("--") || !text::isasciilower(static_cast<unsigned char>(arg[2]))) {
        return {};
    }
    arg.remove_prefix(2);
    return arg.substr(0, arg.find('='));
}

}  // namespace

std::span<const LongOption> longoptions() { return kLongOptions; }

std::optional<std::string_view> nearestlongoption(std::string_view word, std::span<const LongOption> known) {
    std::string lower;
    for (char c : word) lower += static_cast<char>(text::isasciiupper(static_cast<unsigned char>(c)) ? c + 32 : c);
    if (lower.empty()) return std::nullopt;
    std::optional<std::string_view> best;
    std::size_t fewest = 0;
    for (const LongOption& o : known) {
        // A short name allows one typo, a longer one two.
        const std::size_t allowed = o.name.size() <= 4 ? 1 : 2;
        // A word that begins a name counts as no edit, however much is missing: "ver" gives
        // "version". The strict comparison below keeps the first of equals, so "rep" gives
        // "report" and not "replies".
        const std::size_t n = o.name.starts_with(lower) ? 0 : typos(lower, o.name);
        if (n <= allowed && (!best || n < fewest)) {
            best = o.name;
            fewest = n;
        }
    }
    return best;
}

void takelongoptions(RunContext& ctx, std::vector<std::string>& args, std::span<const LongOption> known) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This is a view into args[i], so it must not be used once that string has been moved into
        // rest.
        const std::string_view word = longword(args[i]);
        const LongOption* option = nullptr;
        for (const LongOption& o : known) {
            if (!word.empty() && o.name == word) option = &o;
        }
        if (!option) {
            rest.push_back(std::move(args[i]));
            continue;
        }
        std::string value;
        const std::size_t eq = args[i].find('=');
        if (eq != std::string::npos) {
            if (!option->takesvalue) {
                ctx.con.error(text::cformat(_("--%s takes no value"), std::string(option->name).c_str()));
                platform::exitprogram(platform::kFailed);
            }
            // Only the first "=" splits the argument: --title=a=b passes "a=b".
            value = args[i].substr(eq + 1);
            if (value.empty()) {
                ctx.con.error(text::cformat(_("--%s needs a value (none after \"=\")"), std::string(option->name).c_str()));
                platform::exitprogram(platform::kFailed);
            }
        } else if (option->takesvalue) {
            if (i + 1 == args.size()) {
                ctx.con.error(text::cformat(_("--%s needs a value"), std::string(option->name).c_str()));
                platform::exitprogram(platform::kFailed);
            }
            // The next argument is the value whatever it looks like, so --title --help passes
            // "--help" as the title. Stepping i keeps it from being read as an option too.
            value = args[++i];
        }
        // Options take effect in command line order: --help ends the program before a faulty
        // option behind it is looked at.
        option->apply(ctx, value);
    }
    args = std::move(rest);
}

}  // namespace tavro
