/*
 * Makes the text of a reply by walking a template line by line and putting the entry's values in
 * place of its placeholders. The organiser's own template is brought to CP932 and checked for
 * unknown names when it is read, so that replytext() can take each name it meets as known. The
 * refusal's findings are explained from a table searched in order, by the first line of each
 * finding. All walks over CP932 text step over two-byte characters whole, because a second byte
 * can equal an ASCII sign such as a backslash or a brace.
 */
#include "replies/wording.h"

#include <array>
#include <vector>

#include "platform/messages.h"
#include "platform/files.h"
#include "platform/filefailure.h"
#include "platform/unicode.h"
#include "text/cformat.h"
#include "text/jiscode.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::replies {

namespace {

// The template file of the source tree, compiled in as a literal, so that
// it is Shift-JIS as every text of the program.
constexpr std::string_view kTemplate =
#include "replytemplate.inc"
    ;

// The names a template may use. Each needs its branch in value(), except FINDINGS, which is what
// value() falls back to: a name added only here would print the findings.
constexpr std::array<std::string_view, 8> kPlaceholders{"TITLE", "SENDER", "ID",     "NAME",
                                                        "PILOT", "FILE",   "RESULT", "FINDINGS"};

// A placeholder "{NAME}" (upper-case letters) at `i` of `line`: its name, or
// nothing.
std::optional<std::string_view> placeholderat(std::string_view line, std::size_t i) {
    // The caller keeps `i` inside the line.
    if (line[i] != '{') return std::nullopt;
    std::size_t j = i + 1;
    while (j < line.size() && text::isasciiupper(static_cast<unsigned char>(line[j]))) ++j;
    // "{}", "{Name}" and a brace not closed on the same line are no placeholders and stay ordinary
    // text.
    if (j == i + 1 || j >= line.size() || line[j] != '}') return std::nullopt;
    // For "{ID}" at 0, j stops at 3 on the closing brace, and the two characters from 1 are the
    // name.
    return line.substr(i + 1, j - i - 1);
}

// Each line of `text` without its LF, notes left out.
std::vector<std::string_view> templatelines(std::string_view text) {
    // The views point into `text`, which must outlive them.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further LF the rest is the last line. A closing LF adds no empty line, but one
        // in the middle is kept: "a\n\nb\n" gives "a", "" and "b".
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.starts_with("#")) lines.push_back(line);
    }
    return lines;
}

// The part after the last separator, or the whole path without one. The CP932 bytes of 表 are 0x95
// 0x5C, and the second is also the backslash: without the skip, a name holding 表 would be cut in
// its middle.
std::string basename(std::string_view path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (text::isleadbyte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (path[i] == '\\' || path[i] == '/' || path[i] == ':') {
            start = i + 1;
        }
    }
    return std::string(path.substr(start));
}

// Blanks in front stay, since they may be a finding's own indentation; only empty lines go there.
std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
    while (!s.empty() && s.front() == '\n') s.remove_prefix(1);
    return std::string(s);
}

// The sentence for {RESULT}. It may run over two lines but ends without an LF, which replytext()
// adds. Fates without a case of their own get the answer for an AK that could not be read.
std::string result(const Entry& e) {
    switch (e.fate) {
        case AkFate::saved:
            return text::cformat("この AK は %s として保存し、エントリーを受け付けました。", basename(e.file).c_str());
        case AkFate::refused:
            return "この AK は、検査で次の異常が見つかったため、受け付けていません。\n"
                   "下の説明のとおりに直したデータを、もう一度送ってください。";
        case AkFate::notnewer:
            return text::cformat("この AK は、すでに受け付けた %s より新しくないため、取り込みませんでした。\n"
                                 "受け付け済みのデータがそのまま有効です。",
                                 basename(e.file).c_str());
        case AkFate::incomplete:
            return "この AK は、メールの中で途中までしか届いていませんでした。\n"
                   "AK データファイルの全体を、もう一度送ってください。";
        default:
            return "この AK は、メールの中から AK のデータとして読み取れませんでした。\n"
                   "AK データファイルを、もう一度送ってください。";
    }
}

// Each finding as the error report has it, indented, with its meaning.
std::string findings(const Entry& e) {
    // Empty for any other fate, so that a template line holding only {FINDINGS} drops out of the
    // reply.
    if (e.fate != AkFate::refused) return {};
    std::string out;
    for (const std::string& f : e.findings) {
        std::string shown;
        // Kept in a variable because the lines taken from it below are views into it.
        const std::string finding = trimmed(f);
        for (std::string_view line : templatelines(finding)) shown += "    " + std::string(line) + "\n";
        const Meaning m = meaningof(f);
        out += "・異常:\n" + shown + "  意味: " + std::string(m.means) + "\n  直し方: " + std::string(m.change) + "\n\n";
    }
    // A refused AK without recorded findings still gets a line, pointing to the organiser's
    // report.
    if (out.empty()) out = "・異常の詳しい内容は、主催者のエラーレポートにあります。\n\n";
    // Each item ends in two LFs and replytext() adds one after the value; taking one off leaves a
    // single empty line behind the list.
    out.pop_back();
    return out;
}

std::string value(std::string_view name, const Entry& e, std::string_view title) {
    if (name == "TITLE") return std::string(title);
    if (name == "SENDER") return e.sender;
    if (name == "ID") return e.id;
    if (name == "NAME") return e.name;
    if (name == "PILOT") return e.pilot;
    if (name == "FILE") return basename(e.file);
    if (name == "RESULT") return result(e);
    // FINDINGS, the one known name left.
    return findings(e);
}

// One row of the table. A `finding` that begins with a blank is looked for anywhere in the line,
// not just at its start.
struct Explained {
    std::string_view finding;  // how its first line begins
    Meaning meaning;
};

constexpr std::string_view kRemake = "大会で使う版のカタログと武装データで AK データを作り直して、送り直してください。";

// The manual's words for each finding, the longest beginnings first.
constexpr std::array<Explained, 22> kExplained{{
    {"AKDATA : 価格",
     {"AK の書いている機体価値か重量が、検査で合った部品と武装の価格と重量の合計と違います。データが書き換えられているか、どこかの部品や武装がカタログと合っていません。",
      kRemake}},
    {"機体価値が違います。",
     {"機体価値が大会の上限か下限を外れています。値は AK のものです。", "大会のルールの範囲に収まるように AK を組み直してください。"}},
    {"機体重量が違います。",
     {"機体重量が大会の上限か下限を外れています。値は AK のものです。", "大会のルールの範囲に収まるように AK を組み直してください。"}},
    {"戦歴が違います。",
     {"戦歴（場数）が大会の上限か下限を外れています。値は AK のものです。", "この大会には、ルールの範囲の戦歴の AK で参加してください。"}},
    {"反応速度が違います。",
     {"反応速度が大会の上限か下限を外れています。値は AK のものです。", "大会のルールの範囲に収まるように AK を組み直してください。"}},
    {"勝ち数が違います。",
     {"勝数が大会の上限か下限を外れています。値は AK のものです。", "この大会には、ルールの範囲の勝数の AK で参加してください。"}},
    {"武器バージョン違反。",
     {"AK の武器バージョンが、大会の武装データのバージョンと合いません。", "大会の武装データの版で作り直してください。"}},
    {"武器タイプ違反。      16)",
     {"大会が必ず積むように決めた名前を持つ武装も部品もありません。", "大会のルールが求める武装か部品を積んでください。"}},
    {"武器タイプ違反。",
     {"その武装欄の武装が、大会で禁止された武装タイプを持っています。", "禁止されたタイプの武装を外すか、ほかの武装に替えてください。"}},
    {"攻撃レンジ違反。",
     {"その武装欄の武装の攻撃目標の射程が大会の決めた射程を超えるか、その射程の命中率が 0 です。", "攻撃目標を大会の射程の中にしてください。"}},
    {"武装の使用回数違反。",
     {"その武装欄の武装の使用回数が、大会の上限以上か下限未満です。", "使用回数を大会のルールの範囲にしてください。"}},
    {"使用禁止武器違反。",
     {"大会で禁止された名前を持つ武装か部品を積んでいます。", "禁止された武装や部品を外して、ほかのものに替えてください。"}},
    {"盾防御率が違います。",
     {"盾（形式が「盾」の武装）の被弾率の合計が、大会の上限か下限を外れています。", "盾の組み合わせを大会のルールの範囲にしてください。"}},
    {"武装違反。：反応増幅装置",
     {"反応増幅装置を禁止した大会で、AK が反応増幅装置を積んでいます。", "反応増幅装置を外してください。"}},
    {"武器データが存在しません。",
     {"部品がカタログにない、または武装が武装データにありません。名前の誤りか、武装データの版の違いです。", kRemake}},
    {"ランキングデータが指定ＬＯＧ内にありません。",
     {"ゲームログのランキング表にその機体名の行がありません。", "主催者がゲームログを確かめます。最新のデータを送ってください。"}},
    {"Ｃｒ＆ＭＴＬ変動データが指定ＬＯＧ内にありません。",
     {"ゲームログの所持金と MTL の変動表に、そのパイロット名の行がありません。", "主催者がゲームログを確かめます。最新のデータを送ってください。"}},
    {"CATALOG:場数",
     {"AK の場数、勝数、破壊数、脱出数がゲームログのランキングの行と合いません。", "ゲームの最新のデータを送ってください。"}},
    {"CATALOG:所持金",
     {"AK の機体価値と所持金の和がゲームログの所持金と合わないか、AK の MTL がログの MTL より大きくなっています。", "ゲームの最新のデータを送ってください。"}},
    {"AKDATA : ",
     {"部品か武装の値が、カタログや武装データの同じ名前のものと合いません。値は AK のものです。", kRemake}},
    {"装甲名: なし",
     {"その部品の名前がないのに、値が 0 ではありません。データファイルが壊れているか、手で書き換えられています。", kRemake}},
    {" : なし",
     {"その部品の名前がないのに、値が 0 ではありません。データファイルが壊れているか、手で書き換えられています。", kRemake}},
}};

bool sameprefix(std::string_view line, std::string_view finding) {
    // These texts follow the name of a part, which differs from line to line, so the start of the
    // line cannot be compared.
    if (finding.starts_with(" ")) return line.find(finding) != std::string_view::npos;
    return line.starts_with(finding);
}

}  // namespace

std::string_view defaulttemplate() { return kTemplate; }

// The result's views point at literals, so they stay good after the finding passed in is gone.
Meaning meaningof(std::string_view finding) {
    const std::string first = trimmed(finding);
    // Leading empty lines are already trimmed off, so this is the first line with text; without an
    // LF it is the whole finding.
    const std::string_view line = std::string_view(first).substr(0, first.find('\n'));
    // A mounting flag's finding is a weapon's line of its own kind.
    if (line.find("装備フラグ") != std::string_view::npos) {
        return {"その武装欄の武装が、装備フラグが 0 の場所に付いています。", "その武装を付けられる場所に付け直してください。"};
    }
    // The first match wins, so a special row must stand before the general one that also fits:
    // "AKDATA : 価格" before "AKDATA : ", and the type violation with "16)" before the plain one.
    for (const Explained& e : kExplained) {
        if (sameprefix(line, e.finding)) return e.meaning;
    }
    // A finding that fits no row still gets a general explanation, so the reply has no empty
    // meaning.
    return {"AK が大会のルールかカタログと合いません。", kRemake};
}

std::optional<std::string> unknownplaceholder(std::string_view text) {
    for (std::string_view line : templatelines(text)) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The second byte of ボ (0x83 0x7B) is also "{"; taken alone, it could begin a
            // placeholder that the template does not have.
            if (text::isleadbyte(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) {
                ++i;
                continue;
            }
            if (std::optional<std::string_view> name = placeholderat(line, i)) {
                bool known = false;
                for (std::string_view p : kPlaceholders) known = known || p == *name;
                // Returned with its braces, as the error message shows it. Names in note lines are
                // not checked, since templatelines() drops those lines.
                if (!known) return "{" + std::string(*name) + "}";
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> readtemplate(platform::Console& con, const std::string& dospath) {
    platform::Expected<std::string> bytes = platform::readbinary(dospath, con.names());
    if (!bytes) {
        con.fileerror(bytes.failure(), _("the replies' template could not be read"));
        return std::nullopt;
    }
    std::string text;
    for (char c : *bytes) {
        // Lines are cut at LF only, so a CR kept here would end up at the end of each line of the
        // reply.
        if (c != '\r') text += c;
    }
    // The mark must go before the lines are looked at, or a "#" note on the first line would not
    // be seen as one.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // The organiser's own file, as a desk of today writes it.
    if (!text::isallascii(text) && text::bestcode(text) == text::JisCode::utf8) text = platform::utf8tocp932(text);
    // Comes after the conversion, because the check steps through the text by CP932 lead bytes.
    if (std::optional<std::string> bad = unknownplaceholder(text)) {
        con.error(text::cformat(_("%s: %s is no placeholder of the replies' template"), dospath.c_str(), bad->c_str()));
        return std::nullopt;
    }
    return text;
}

std::string replytext(std::string_view templ, const Entry& entry, std::string_view title) {
    std::string out;
    for (std::string_view line : templatelines(templ)) {
        std::string made;
        // any: the line has a placeholder; filled: at least one of them gave text.
        bool any = false, filled = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (text::isleadbyte(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) {
                made.append(line.substr(i, 2));
                ++i;
                continue;
            }
            if (std::optional<std::string_view> name = placeholderat(line, i)) {
                // The value goes in as it is and is not searched again: a "{ID}" within a player's
                // text stays as written.
                const std::string v = value(*name, entry, title);
                any = true;
                filled = filled || !v.empty();
                made += v;
                // Moves to the closing brace, and the loop steps past it: for "{ID}" at 0, i
                // becomes 3 and then 4.
                i += name->size() + 1;
                continue;
            }
            made += line[i];
        }
        // One filled placeholder keeps the whole line, fixed words included; with none filled,
        // those words go too. A line without placeholders, even an empty one, always stays.
        if (any && !filled) continue;
        out += made + "\n";
    }
    return out;
}

}  // namespace tavro::replies
