// This file is compiled with UTF-8 literals (see CMakeLists.txt): the page
// is UTF-8, and its texts are written here as they are shown. The page's
// own texts and its script are in pageassets.cpp; this file writes its
// frame and its data.
#include "report/reporthtml.h"

#include <ctime>
#include <string_view>

#include "platform/unicode.h"
#include "report/pageassets.h"
#include "report/reportjson.h"
#include "text/cformat.h"

namespace tavro::report {

namespace {

// Escapes text for an element's content or a quoted attribute. Going byte by byte keeps UTF-8
// whole, since the bytes of its longer characters are 0x80 or above and match no case here.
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

// JSON made by the library, made safe to stand in a script element: "<",
// ">" and "&" stand only in its strings, where their escapes mean the same.
std::string pagesafe(const std::string& json) {
    // An HTML parser ends a script element at "</script" even inside a JSON string, so a command
    // line argument holding it would cut the data short. This must run on the dumped text: put in
    // before the dump, the backslashes would themselves be escaped.
    std::string out;
    out.reserve(json.size());
    for (char c : json) {
        switch (c) {
            case '<': out += "\\u003c"; break;
            case '>': out += "\\u003e"; break;
            case '&': out += "\\u0026"; break;
            default: out += c;
        }
    }
    return out;
}

std::string utf8(std::string_view sjis) { return platform::cp932toutf8(sjis); }

// The fields the page shows of an AK, by place (the page's script names
// them): source (0 file, 1 mail), number, file, ID, pilot, outcome (its
// place among the outcomes, -1 unsettled), arrival, record (name, note,
// note2, value, weight, frame, weapons), findings (console, text, written)
// and mail (sender, date, subject).
void akrow(JsonText& out, const Entry& e) {
    // An unsettled AK has no fate, and an empty optional equals no value, so such an AK keeps its
    // file name.
    const bool returned = e.source == AkOrigin::mail && e.fate == AkFate::returned;
    out.raw(e.source == AkOrigin::file ? "[0," : "[1,");
    // Numbers are held from 0 and shown from 1, so 0 goes out as 1; a negative number means there
    // is none.
    e.number >= 0 ? out.num(e.number + 1) : out.null();
    out.raw(",");
    e.file.empty() || returned ? out.null() : out.sjis(e.file);
    out.raw(",").sjis(e.id).raw(",").sjis(e.pilot).raw(",");
    // The enumerator's own value goes out, so the outcomes known to the page's script have to
    // follow the order of AkFate.
    out.num(e.fate ? static_cast<int>(*e.fate) : -1).raw(",");
    if (e.stamp) {
        const platform::DosStamp& s = *e.stamp;
        // The year field counts from 1980, so 16 shows as 1996. Fixed widths with leading zeros
        // make the order of the texts the order of the times, to the minute.
        out.utf8(text::cformat("%04d-%02d-%02d %02d:%02d", 1980 + s.year, s.month, s.day, s.hour, s.minute));
    } else {
        out.null();
    }
    out.raw(",");
    if (e.record) {
        const AkFacts& r = *e.record;
        out.raw("[").sjis(r.name).raw(",").sjis(r.note).raw(",").sjis(r.note2).raw(",").num(r.value).raw(",");
        out.num(r.weight).raw(",").sjis(r.frame).raw(",[");
        for (std::size_t i = 0; i < r.weapons.size(); ++i) {
            const WeaponFacts& w = r.weapons[i];
            // The separator goes before each weapon but the first, so a record without weapons
            // gets an empty list.
            out.raw(i ? ",[" : "[").num(w.slot).raw(",").sjis(w.name).raw(",").sjis(w.type).raw(",");
            out.num(w.target).raw(",").num(w.usecount).raw("]");
        }
        out.raw("]]");
    } else {
        out.null();
    }
    out.raw(",[");
    for (std::size_t i = 0; i < e.findings.size(); ++i) {
        const Finding& f = e.findings[i];
        out.raw(i ? ",[" : "[").num(f.console ? 1 : 0).raw(",").sjis(f.text).raw(",").num(f.written ? 1 : 0).raw("]");
    }
    out.raw("],");
    if (e.mail) {
        out.raw("[").sjis(e.mail->sender).raw(",").sjis(e.mail->date).raw(",").sjis(e.mail->subject).raw("]");
    } else {
        out.null();
    }
    out.raw("]");
}

class PageStream : public ReportStream {
public:
    using ReportStream::ReportStream;

    // Runs once, before any AK is written. A null facts.set is accepted here and heads the page as
    // a check run.
    void open(const Recorder& recorder, const RunFacts& facts) override {
        const bool mail = facts.set && facts.set->runmode != RunMode::check;
        const std::string kind = mail ? "メール取り込みの結果" : "AKチェックの結果";
        const std::string name = recorder.title().empty() ? std::string() : utf8(recorder.title());
        std::string title = name.empty() ? kind : name + " — " + kind;
        for (const std::string& d : recorder.definitionfiles()) title += " " + utf8(d);
        std::string command = "tavro";
        // The arguments are joined by single spaces without quotes, for reading only: one argument
        // with a space in it looks like two.
        for (const std::string& a : facts.args) command += " " + utf8(a);
        const std::string date = localtimetext(facts.started);
        std::string p;
        p += "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
             "<meta name=\"generator\" content=\"tavro\"><title>";
        p += esc(title) + "</title><style>";
        p += pagestyle();
        p += "</style></head><body><header id=\"top\"><h1>" + esc(name.empty() ? kind : name) + "</h1>";
        // Without a tournament name the kind is already the heading, so it is not repeated below.
        if (!name.empty()) p += "<p class=\"meta\">" + kind + "</p>";
        // The date text has fixed places: in 1996-05-01T12:34:56+09:00 the first 10 characters are
        // the day, and the 5 from place 11 are 12:34.
        p += "<p class=\"meta\">実行 <time>" + esc(date.substr(0, 10) + " " + date.substr(11, 5)) + "</time> · <code>" +
             esc(command) + "</code></p>";
        if (!recorder.definitionfiles().empty()) {
            p += "<p class=\"meta\">定義ファイル";
            for (const std::string& d : recorder.definitionfiles()) p += " <code>" + esc(utf8(d)) + "</code>";
            p += "</p>";
        }
        p += "</header><noscript><p class=\"warn\">この報告の表はスクリプトで描きます。スクリプトを有効にしてください。</p>"
             "</noscript><div id=\"find\"><label for=\"q\">ID・機体名・パイロットで探す</label>"
             "<input id=\"q\" type=\"search\" autocomplete=\"off\"></div>"
             "<section id=\"summary\"><h2>概要</h2></section><section id=\"passing\"></section>"
             "<section id=\"refused\"></section><section id=\"noted\"></section><section id=\"mail\"></section>"
             "<section id=\"unread\"></section><section id=\"settings\"></section>";
        // The array is left open: ak() adds its rows and close() ends it, so nothing else may be
        // written in between.
        p += "<footer>tavro の報告（" + esc(date) + "）</footer>\n<script type=\"application/json\" id=\"aks\">[";
        file_.write(p);
    }

    void ak(const Entry& entry) override {
        text_.clear();
        text_.raw(first_ ? "\n" : ",\n");
        first_ = false;
        akrow(text_, entry);
        file_.write(text_.text());
    }

    // Needs Recorder::finish to have run, since that makes the list order, and a facts.set that is
    // not null, since runjson reads through it.
    void close(const Recorder& recorder, const RunFacts& facts) override {
        JsonText tail(JsonText::For::page);
        tail.raw("\n]</script>\n<script type=\"application/json\" id=\"run\">{\"listOrder\":[");
        const std::vector<uint32_t>& order = recorder.listorder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i) tail.raw(",");
            tail.num(order[i]);
        }
        try {
            // The dump is a single line (-1), leaves characters beyond ASCII as they are (false)
            // and puts U+FFFD for bytes that are not UTF-8 instead of throwing. Only the run goes
            // through pagesafe, as it holds texts; the summary is counts under fixed names.
            tail.raw("],\"run\":").raw(pagesafe(runjson(recorder, facts).dump(-1, ' ', false, Json::error_handler_t::replace)));
            tail.raw(",\"summary\":").raw(summaryjson(recorder.tally()).dump());
        } catch (const Json::exception&) {
            // The rest of the page is still written, but commit() now fails at kUnmade, so the
            // incomplete page does not take its name.
            unmade_ = true;
        }
        // The script stands after both data elements, so they are already in the page when it
        // runs.
        tail.raw("}</script>\n<script>").raw(pagescript()).raw("</script></body></html>\n");
        file_.write(tail.text());
    }

private:
    JsonText text_{JsonText::For::page};
    bool first_ = true;
};

}  // namespace

std::unique_ptr<ReportStream> pagestream(const std::string& hostpath) {
    return std::make_unique<PageStream>(hostpath);
}

}  // namespace tavro::report
