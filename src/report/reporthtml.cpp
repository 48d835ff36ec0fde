// This file is compiled with UTF-8 literals (see CMakeLists.txt): the page
// is UTF-8, and its texts are written here as they are shown. It reads only
// the report document, whose texts are UTF-8 already.
#include "report/reporthtml.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "report/pageassets.h"

namespace tavro::report {

namespace {

// Goes through the text once, character by character, so the "&" of an entity just written is not
// escaped again: a<b&c gives a&lt;b&amp;c. Quotes are covered too, which makes the result fit for
// attribute values. The bytes of multibyte UTF-8 characters match none of the cases and pass
// unchanged.
std::string esc(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Null, or anything else that is not a string, reads as the empty text, so optional fields can be
// written out without a test.
std::string str(const Json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }

// A field of an object that may be missing or null (an AK's record before it
// was read): null then.
const Json& get(const Json& j, const char* key) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json none;
    if (!j.is_object()) return none;
    const auto it = j.find(key);
    return it == j.end() ? none : *it;
}

// An integer with a comma between each three digits.
std::string grouped(const Json& j) {
    // A missing value gives an empty cell rather than a 0 that was never read.
    if (!j.is_number_integer()) return {};
    const long long v = j.get<long long>();
    std::string digits = std::to_string(v < 0 ? -v : v);
    // Works from the right end, so that a comma put in does not shift the places still to come:
    // 1234567 has 7 digits, gets a comma at 4, then at 1, and becomes 1,234,567. The sign is kept
    // out of the digits, or -123456 would be split with it counted.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return (v < 0 ? "-" : "") + digits;
}

std::string num(const Json& j) { return j.is_number_integer() ? std::to_string(j.get<long long>()) : std::string(); }

// "2026-10-12T20:00:00" as "2026-10-12 20:00".
std::string shorttime(const Json& j) {
    const std::string t = str(j);
    // The first 10 characters are the date and the 5 after the "T" are hours and minutes. A text
    // under 16 characters is passed on as it is, which also covers the empty text of a missing
    // time.
    return t.size() >= 16 ? t.substr(0, 10) + " " + t.substr(11, 5) : t;
}

// `name` is matched against the outcome in the document, `label` is what the reader sees, and
// `tone` is used as a CSS class, so its values must be ones the style sheet knows.
struct FateLabel {
    const char* name;
    const char* label;
    const char* tone;  // ok, ng or the empty text
};

// An outcome added to the document needs a row here, or fate() shows it as an AK that was never
// settled.
constexpr std::array<FateLabel, 11> kFates{{
    {"passed", "合格", "ok"},
    {"refused", "不合格", "ng"},
    {"listed", "一覧のみ（チェックなし）", ""},
    {"notRead", "AKなし", ""},
    {"saved", "保存", "ok"},
    {"notSaved", "保存できず", "ng"},
    {"returned", "返却メールのため見送り", ""},
    {"notNewer", "保存済みより新しくないため見送り", ""},
    {"notChosen", "選ばれず", ""},
    {"incomplete", "データ不完全", "ng"},
    {"superseded", "同じパイロットの後のAKを採用", ""},
}};

// A null outcome reads as the empty text, matches no row and gives the unsettled label. Both that
// label and the table are static, so the reference stays good.
const FateLabel& fate(const Json& outcome) {
    static constexpr FateLabel unsettled{"", "決着前に終了", "ng"};
    for (const FateLabel& f : kFates) {
        if (str(outcome) == f.name) return f;
    }
    return unsettled;
}

// The default also takes modes outside 1 to 3, for which the list stays in the order of checking.
const char* sortname(int mode) {
    switch (mode) {
        case 1: return "先着順";
        case 2: return "機体価値順";
        case 3: return "ID順";
        default: return "チェック順";
    }
}

// Gathers the page as one string and adds what it is given unchanged. Escaping is up to the
// caller: any text that comes from the document goes through esc() first, while literals and
// numbers go in directly.
class Page {
public:
    Page& operator<<(std::string_view s) {
        out_ += s;
        return *this;
    }
    // Not const, so that the finished text can be moved out at the end.
    std::string& text() { return out_; }

private:
    std::string out_;
};

// The key goes into data-count, which lets a count be found in the page without relying on its
// Japanese label. Key, label and tone are not escaped here, so pass literals only.
void tile(Page& p, const std::string& key, const Json& count, const char* label, const char* tone = "") {
    p << "<div class=\"tile " << tone << "\"><span class=\"n\" data-count=\"" << key << "\">" << num(count)
      << "</span><span class=\"label\">" << label << "</span></div>";
}

void header(Page& p, const Json& run) {
    // Any mode other than "check" is headed as a mail run.
    const bool mail = str(run["mode"]) != "check";
    p << "<header><h1>" << (mail ? "メール取り込みの結果" : "AKチェックの結果") << "</h1>";
    p << "<p class=\"meta\">実行 <time>" << esc(shorttime(run["date"])) << "</time>";
    std::string command = "tavro";
    // The arguments are joined with plain spaces and no quoting, so the line is for reading: an
    // argument with a space in it looks like two.
    for (const Json& a : run["commandLine"]) command += " " + str(a);
    p << " · <code>" << esc(command) << "</code></p>";
    if (!run["definitionFiles"].empty()) {
        p << "<p class=\"meta\">定義ファイル";
        for (const Json& d : run["definitionFiles"]) p << " <code>" << esc(str(d)) << "</code>";
        p << "</p>";
    }
    // A run that broke off still gets a full page; the warning with its exit status tells the
    // reader that the counts below are partial.
    if (!run["completed"].get<bool>()) {
        p << "<p class=\"warn\">この実行は途中で終わりました（終了コード " << num(run["exitStatus"])
          << "）。ここにあるのはそれまでの結果です。</p>";
    }
    p << "</header>";
}

void summary(Page& p, const Json& doc) {
    const Json& s = doc["summary"];
    const Json& files = s["akFiles"];
    const Json& mail = s["mail"];
    p << "<section id=\"summary\"><h2>概要</h2>";
    // A check run shows the file tiles even when all are 0, as that is its result. A mail run
    // shows them only if it took up AK files as well.
    if (str(doc["run"]["mode"]) == "check" || files["seen"].get<int>() > 0) {
        p << "<div class=\"tiles\" id=\"filecounts\">";
        tile(p, "files-seen", files["seen"], "AKファイル");
        tile(p, "files-passed", files["passed"], "合格", "ok");
        tile(p, "files-refused", files["refused"], "不合格", "ng");
        // Unlike the tiles around it, this one appears only when its count is above 0, since a
        // checked run has nothing to put there.
        if (files["listed"].get<int>() > 0) tile(p, "files-listed", files["listed"], "チェックなしで一覧");
        tile(p, "files-notRead", files["notRead"], "AKなし");
        p << "</div>";
    }
    // Null stands for a run without mail, which differs from a mail file with no AKs: that one
    // gets its tiles, with zeros.
    if (!mail.is_null()) {
        p << "<div class=\"tiles\" id=\"mailcounts\">";
        tile(p, "mail-found", mail["found"], "メール内のAK");
        tile(p, "mail-saved", mail["saved"], "保存", "ok");
        tile(p, "mail-refused", mail["refused"], "不合格", "ng");
        tile(p, "mail-returned", mail["returned"], "返却で見送り");
        tile(p, "mail-notNewer", mail["notNewer"], "新しくなく見送り");
        tile(p, "mail-notChosen", mail["notChosen"], "選ばれず");
        tile(p, "mail-incomplete", mail["incomplete"], "データ不完全");
        // These last three outcomes are left out at 0 to keep the usual set of tiles short.
        if (mail["superseded"].get<int>() > 0) tile(p, "mail-superseded", mail["superseded"], "後のAKを採用");
        if (mail["notSaved"].get<int>() > 0) tile(p, "mail-notSaved", mail["notSaved"], "保存できず", "ng");
        if (mail["notRead"].get<int>() > 0) tile(p, "mail-notRead", mail["notRead"], "AKなし");
        p << "</div>";
    }
    p << "<p class=\"meta\">エラー報告 <code>" << esc(str(doc["run"]["errorReport"])) << "</code> に "
      << num(s["errorReportEntries"]) << " 件、画面表示のみの所見 " << num(s["consoleFindings"]) << " 件</p>";
    p << "</section>";
}

// Ranks of the rows by a text column, for the script to sort by; equal
// texts share a rank.
std::vector<int> ranks(const std::vector<const Json*>& rows, const char* field, bool fromrecord) {
    // The keys stay in row order while a sorted copy supplies the ranks, so out[i] belongs to
    // rows[i].
    std::vector<std::string> keys;
    for (const Json* r : rows) keys.push_back(str(fromrecord ? get((*r)["record"], field) : (*r)[field]));
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> out;
    for (const std::string& k : keys) {
        // The rank is the index of the first equal text in the sorted copy: B, A, B sorts to A, B,
        // B and gives 1, 0, 1. Ranks may therefore skip numbers, which does not matter for
        // sorting. The order is that of the UTF-8 bytes.
        out.push_back(static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), k) - sorted.begin()));
    }
    return out;
}

// Shows the AKs that have a place in the list file, in that order. The rows are pointers into the
// document, which must stay unchanged while they are in use. Each row carries its sort keys as
// numbers in data attributes, apart from the text in its cells, so that the script never has to
// read formatted values.
void passing(Page& p, const Json& doc) {
    std::vector<const Json*> rows;
    for (const Json& ak : doc["aks"]) {
        if (ak["place"].is_number_integer()) rows.push_back(&ak);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json* a, const Json* b) { return (*a)["place"].get<int>() < (*b)["place"].get<int>(); });
    const int mode = doc["run"]["settings"]["sortMode"].get<int>();
    // One AK listed without a check is enough to change the heading, as the table can then no
    // longer be called one of passed AKs.
    const bool unchecked = std::any_of(rows.begin(), rows.end(), [](const Json* r) { return str((*r)["outcome"]) == "listed"; });
    p << "<section id=\"passing\"><h2>" << (unchecked ? "一覧に載ったAK" : "合格したAK") << "（" << std::to_string(rows.size())
      << "）</h2>";
    if (rows.empty()) {
        // The section is closed here and no table is written; the script copes with its absence.
        p << "<p class=\"empty\">ありません。</p></section>";
        return;
    }
    p << "<p class=\"meta\">" << esc(str(doc["run"]["listFile"])) << " と同じ " << sortname(mode)
      << "。列の見出しを押すと並べ替えます。</p>";
    // Decides which of the two notes the remarks column shows: note2 for the sort modes 1 to 3,
    // note for the order of checking.
    const bool sorted = mode >= 1 && mode <= 3;
    struct Column {
        const char* key;
        const char* label;
        bool numeric;
    };
    // Each key must match the data attribute that the rows write below. A null key makes a plain
    // head without a button, so the remarks cannot be sorted. The cells of a row are written
    // separately and have to follow this same order.
    static constexpr std::array<Column, 9> columns{{
        {"place", "順位", true},
        {"number", "No.", true},
        {"id", "ID", false},
        {"name", "機体名", false},
        {"pilot", "パイロット", false},
        {nullptr, "備考", false},
        {"value", "価値 (Cr)", true},
        {"weight", "重量", true},
        {"arrival", "到着", false},
    }};
    p << "<div class=\"scroll\"><table id=\"passed\" class=\"stack\"><thead><tr>";
    for (const Column& c : columns) {
        p << "<th scope=\"col\"" << (c.numeric ? " class=\"num\"" : "");
        if (c.key) {
            // The place column is marked as sorted from the start because the rows are already in
            // that order; the mark is also what the script reads to choose the direction of the
            // next click.
            p << " data-key=\"" << c.key << "\"" << (std::string_view(c.key) == "place" ? " aria-sort=\"ascending\"" : "")
              << "><button type=\"button\">" << c.label << "</button></th>";
        } else {
            p << ">" << c.label << "</th>";
        }
    }
    p << "</tr></thead><tbody>";
    const std::vector<int> idrank = ranks(rows, "id", false);
    const std::vector<int> namerank = ranks(rows, "name", true);
    const std::vector<int> pilotrank = ranks(rows, "pilot", false);
    const std::vector<int> arrivalrank = ranks(rows, "arrival", false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Json& ak = *rows[i];
        const Json& rec = ak["record"];
        // An AK with no arrival time gets the number of rows as its rank. With 5 rows the real
        // ranks go no higher than 4, so it gets 5 and comes last in ascending order instead of
        // first, where its empty text would put it.
        const bool hasarrival = ak["arrival"].is_string();
        p << "<tr class=\"" << fate(ak["outcome"]).tone << "\" data-place=\"" << num(ak["place"]) << "\" data-number=\""
          << num(ak["number"]) << "\" data-id=\"" << std::to_string(idrank[i]) << "\" data-name=\""
          << std::to_string(namerank[i]) << "\" data-pilot=\"" << std::to_string(pilotrank[i]) << "\" data-value=\""
          << num(get(rec, "value")) << "\" data-weight=\"" << num(get(rec, "weight")) << "\" data-arrival=\""
          << std::to_string(hasarrival ? arrivalrank[i] : static_cast<int>(rows.size())) << "\">";
        p << "<td class=\"num\" data-label=\"順位\">" << num(ak["place"]) << "</td>";
        p << "<td class=\"num\" data-label=\"No.\">" << num(ak["number"]) << "</td>";
        p << "<td class=\"mono\" data-label=\"ID\">" << esc(str(ak["id"])) << "</td>";
        p << "<td data-label=\"機体名\">" << esc(str(get(rec, "name"))) << "</td>";
        p << "<td data-label=\"パイロット\">" << esc(str(ak["pilot"])) << "</td>";
        p << "<td data-label=\"備考\">" << esc(str(rec[sorted ? "note2" : "note"])) << "</td>";
        p << "<td class=\"num\" data-label=\"価値 (Cr)\">" << grouped(get(rec, "value")) << "</td>";
        p << "<td class=\"num\" data-label=\"重量\">" << num(get(rec, "weight")) << "</td>";
        p << "<td data-label=\"到着\">" << esc(shorttime(ak["arrival"])) << "</td></tr>";
    }
    p << "</tbody></table></div></section>";
}

// A finding as the error report (or the console) shows it; blank lines at
// its end are left out.
void findingitem(Page& p, const Json& f) {
    std::vector<std::string> lines;
    // The message is optional, and the details follow it as lines of their own.
    if (f["message"].is_string()) lines.push_back(str(f["message"]));
    for (const Json& d : f["details"]) lines.push_back(str(d));
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    const bool console = str(f["origin"]) == "console";
    p << "<li" << (console ? " class=\"console\"" : "") << ">";
    // Reached when there was no text at all or when all of it was blank; the item is still shown,
    // so the number of findings stays right.
    if (lines.empty()) {
        p << "<span class=\"empty\">（本文のない項目）</span>";
    } else {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
        // The lines are joined first and escaped as a whole, and the pre element keeps their
        // breaks and spacing.
        p << "<pre>" << esc(text) << "</pre>";
    }
    if (console) p << " <span class=\"tag\">画面表示のみ</span>";
    if (!f["written"].get<bool>()) p << " <span class=\"tag\">エラー報告に書けず</span>";
    p << "</li>";
}

// One AK with its facts, findings and weapons, used for refused AKs and for others with findings
// alike. The record may be null when the AK could not be read, so its fields are taken through
// get() and the facts that depend on it are skipped.
void akcard(Page& p, const Json& ak) {
    const Json& rec = ak["record"];
    p << "<article class=\"ak " << fate(ak["outcome"]).tone << "\"><h3>";
    // An AK without a number gets no empty number element.
    if (ak["number"].is_number_integer()) p << "<span class=\"no\">" << num(ak["number"]) << "</span> ";
    p << "<span class=\"akid mono\">" << esc(str(ak["id"])) << "</span> <span class=\"akname\">" << esc(str(get(rec, "name")))
      << "</span>／<span class=\"akpilot\">" << esc(str(ak["pilot"])) << "</span></h3>";
    p << "<p class=\"facts\">";
    if (ak["file"].is_string()) p << "<code>" << esc(str(ak["file"])) << "</code>";
    if (rec.is_object()) {
        p << " · 価値 " << grouped(get(rec, "value")) << " Cr · 重量 " << num(get(rec, "weight")) << " · フレーム "
          << esc(str(get(rec, "frame")));
        if (!str(get(rec, "note")).empty()) p << " · " << esc(str(get(rec, "note")));
    }
    // The fate is spelled out for mail AKs, which can end in many ways.
    if (str(ak["source"]) == "mail") p << " · " << fate(ak["outcome"]).label;
    p << "</p><ol class=\"findings\">";
    for (const Json& f : ak["findings"]) findingitem(p, f);
    p << "</ol>";
    // A record without weapons gets no table, rather than one with just its head.
    if (rec.is_object() && !get(rec, "weapons").empty()) {
        p << "<table class=\"weapons\"><thead><tr><th></th><th>武装</th><th>タイプ</th><th class=\"num\">攻撃目標</th>"
             "<th class=\"num\">使用回数</th></tr></thead><tbody>";
        for (const Json& w : get(rec, "weapons")) {
            p << "<tr><td class=\"num\">" << num(w["slot"]) << "</td><td>" << esc(str(w["name"])) << "</td><td>"
              << esc(str(w["type"])) << "</td><td class=\"num\">" << num(w["range"]) << "</td><td class=\"num\">"
              << num(w["uses"]) << "</td></tr>";
        }
        p << "</tbody></table>";
    }
    p << "</article>";
}

// Splits the AKs in one pass. A refused AK gets a card even if it has no findings; any other gets
// one only if it has some, so an AK that passed with nothing to say does not appear here. Both
// groups keep the order of the document.
void refused(Page& p, const Json& doc) {
    std::vector<const Json*> refused, noted;
    for (const Json& ak : doc["aks"]) {
        if (str(ak["outcome"]) == "refused") {
            refused.push_back(&ak);
        } else if (!ak["findings"].empty()) {
            noted.push_back(&ak);
        }
    }
    p << "<section id=\"refused\"><h2>不合格のAK（" << std::to_string(refused.size()) << "）</h2>";
    if (refused.empty()) p << "<p class=\"empty\">ありません。</p>";
    for (const Json* ak : refused) akcard(p, *ak);
    p << "</section>";
    // The refused section is written even when empty, as "none" is an answer the reader looks for;
    // this one is simply left out.
    if (!noted.empty()) {
        p << "<section id=\"noted\"><h2>所見のあるその他のAK（" << std::to_string(noted.size()) << "）</h2>";
        for (const Json* ak : noted) akcard(p, *ak);
        p << "</section>";
    }
}

void mailtable(Page& p, const Json& doc) {
    // No mail was read in this run, so there is no section; a mail file in which nothing was found
    // gets one that says so.
    if (doc["summary"]["mail"].is_null()) return;
    std::vector<const Json*> rows;
    for (const Json& ak : doc["aks"]) {
        if (str(ak["source"]) == "mail") rows.push_back(&ak);
    }
    p << "<section id=\"mail\"><h2>メール <code>" << esc(str(doc["run"]["mailFile"])) << "</code> のAK（"
      << std::to_string(rows.size()) << "）</h2>";
    if (rows.empty()) {
        p << "<p class=\"empty\">見つかりませんでした。</p></section>";
        return;
    }
    p << "<div class=\"scroll\"><table id=\"mailaks\" class=\"stack\"><thead><tr><th class=\"num\">No.</th><th>ID</th>"
         "<th>機体名</th><th>パイロット</th><th class=\"num\">価値 (Cr)</th><th>結果</th><th>保存先</th></tr></thead><tbody>";
    for (const Json* r : rows) {
        const Json& ak = *r;
        // The tone on the row colours its fate cell through the style sheet. Each cell repeats its
        // heading in data-label, because the heads of this table are hidden on narrow screens.
        const FateLabel& f = fate(ak["outcome"]);
        p << "<tr class=\"" << f.tone << "\"><td class=\"num\" data-label=\"No.\">" << num(ak["number"])
          << "</td><td class=\"mono\" data-label=\"ID\">" << esc(str(ak["id"])) << "</td><td data-label=\"機体名\">"
          << esc(str(get(ak["record"], "name"))) << "</td><td data-label=\"パイロット\">" << esc(str(ak["pilot"]))
          << "</td><td class=\"num\" data-label=\"価値 (Cr)\">" << grouped(get(ak["record"], "value"))
          << "</td><td class=\"fate\" data-label=\"結果\">" << f.label << "</td><td class=\"mono\" data-label=\"保存先\">"
          << esc(str(ak["file"])) << "</td></tr>";
    }
    p << "</tbody></table></div></section>";
}

// Lists files only: mail AKs with the same outcome are already in the mail table. With nothing to
// list, the section is left out.
void unread(Page& p, const Json& doc) {
    std::vector<std::string> files;
    for (const Json& ak : doc["aks"]) {
        if (str(ak["source"]) == "file" && str(ak["outcome"]) == "notRead") files.push_back(str(ak["file"]));
    }
    if (files.empty()) return;
    p << "<section id=\"unread\"><h2>AKのないファイル（" << std::to_string(files.size()) << "）</h2><ul>";
    for (const std::string& f : files) p << "<li><code>" << esc(f) << "</code></li>";
    p << "</ul></section>";
}

// A bound that is not an integer leaves its side of the range empty.
std::string span(const Json& r, const char* unit = "") {
    return num(r["min"]) + " 〜 " + num(r["max"]) + unit;
}

// Null means that no such rule is set. The second type is optional, and the joiner states how the
// two combine: types A and B with " かつ " give "A かつ B", while A alone is shown without it.
std::string typepair(const Json& pair, const char* joiner) {
    if (pair.is_null()) return "なし";
    std::string out = str(pair["first"]);
    if (pair["second"].is_string()) out += std::string(joiner) + str(pair["second"]);
    return out;
}

// An empty list is shown as a word rather than as a blank, so that the reader can tell it from a
// value that failed to show.
std::string namelist(const Json& names) {
    std::string out;
    for (const Json& n : names) out += (out.empty() ? "" : "、") + str(n);
    return out.empty() ? "なし" : out;
}

void settings(Page& p, const Json& run) {
    const Json& s = run["settings"];
    const Json& l = s["limits"];
    // Escapes each value in one place, so the calls below pass raw texts from the document; the
    // labels are literals and go in directly.
    auto row = [&](const char* label, const std::string& value) {
        p << "<dt>" << label << "</dt><dd>" << esc(value) << "</dd>";
    };
    p << "<section id=\"settings\"><h2>この実行の設定</h2><dl class=\"settings\">";
    row("機体価値", span(l["value"], " Cr"));
    row("機体重量", span(l["weight"]));
    row("戦歴", span(l["battles"]));
    row("勝ち数", span(l["wins"]));
    row("反応速度", span(l["speed"]));
    // Worded apart from the other ranges because the upper limit is itself not allowed: 1 and 10
    // would permit 1 to 9 uses.
    row("武装の使用回数", num(l["uses"]["min"]) + " 以上 " + num(l["uses"]["max"]) + " 未満");
    row("盾防御率の合計", span(l["shield"], "%"));
    row("攻撃レンジ", s["range"].is_null() ? "制限なし" : num(s["range"]) + " まで");
    row("反応増幅装置", s["reactionAmplifierBanned"].get<bool>() ? "禁止" : "制限なし");
    row("武器バージョン", s["weaponVersion"].is_null() ? "指定なし" : str(s["weaponVersion"]));
    row("禁止タイプ", typepair(s["bannedTypes"], " かつ "));
    row("第一武装の必須タイプ", typepair(s["firstWeaponRequiredTypes"], " または全部 "));
    row("第一武装の禁止タイプ", typepair(s["firstWeaponBannedTypes"], " かつ "));
    row("使用禁止の名前", namelist(s["bannedNames"]));
    row("必須の名前", namelist(s["requiredNames"]));
    row("武装データ", str(s["weaponData"]["directory"]) + (s["weaponData"]["inUse"].get<bool>() ? "（チェックに使用）" : "（使用せず）"));
    if (s["log"].is_object()) {
        row("ログ", str(s["log"]["file"]) + "（加算 " + num(s["log"]["add"]) + " Cr" +
                        (s["log"]["mtlResetRefused"].get<bool>() ? "、MTLの初期化禁止" : "") + "）");
    } else {
        row("ログ", "なし");
    }
    // A row for the pilot, like the one for the mail below, appears only when the run had one.
    if (s["pilot"].is_object()) row("パイロット指定", str(s["pilot"]["name"]) + " " + str(s["pilot"]["file"]));
    row("並び順", sortname(s["sortMode"].get<int>()));
    row("AKファイル", str(run["akPattern"]));
    if (run["mailFile"].is_string()) row("メール", str(run["mailFile"]) + " → " + str(run["mailDirectory"]));
    p << "</dl></section>";
}

}  // namespace

// Builds the whole page in one pass from top to bottom; the sections do not depend on each other,
// and each decides for itself whether it has anything to show. Style and script are put inline, so
// the page needs no other file.
std::string reporthtml(const Json& doc) {
    const Json& run = doc["run"];
    Page p;
    std::string title = str(run["mode"]) == "check" ? "AKチェックの結果" : "メール取り込みの結果";
    for (const Json& d : run["definitionFiles"]) title += " " + str(d);
    p << "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<meta name=\"generator\" content=\"tavro\"><title>"
      << esc(title) << "</title><style>" << pagestyle() << "</style></head><body>";
    header(p, run);
    summary(p, doc);
    passing(p, doc);
    refused(p, doc);
    mailtable(p, doc);
    unread(p, doc);
    settings(p, run);
    // The script stands after the sections because it looks for the table at once, without waiting
    // for the page to load.
    p << "<footer>tavro の報告（" << esc(str(run["date"])) << "）</footer><script>" << pagescript()
      << "</script></body></html>\n";
    // text() gives a reference, so without the move the whole page would be copied on return.
    return std::move(p.text());
}

}  // namespace tavro::report
