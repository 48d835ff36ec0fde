/*
 * Turns what the recorder and the run know into JSON, with Shift-JIS texts converted to UTF-8 on
 * the way. It works in two ways: an AK and its findings are written straight into a JsonText, so
 * that no tree is built for each of them, while the run and the summary are built as Json trees
 * that the caller dumps. Both report formats use those two trees at their close; the AK objects
 * serve the JSON document, as the page has a shorter row of its own. The trees are ordered, so
 * members come out in the order they are put in here. The run's facts must point to settings by
 * the time its tree is made.
 */
#include "report/reportjson.h"

#include <array>
#include <ctime>
#include <string_view>

#include "platform/unicode.h"
#include "report/fates.h"
#include "rules/typecodes.h"
#include "text/cformat.h"

namespace tavro::report {

namespace {

// Every text of the program is Shift-JIS; the report's are UTF-8. A byte
// that is no character becomes U+FFFD.
class Texts {
public:
    bool ready() const { return platform::unicodeready(); }
    std::string operator()(std::string_view sjis) const { return platform::cp932toutf8(sjis); }
    // Keeps the order of the texts; no texts give an empty array, not null.
    Json list(const std::vector<std::string>& texts) {
        Json out = Json::array();
        for (const std::string& t : texts) out.push_back((*this)(t));
        return out;
    }
};

// The same names are the keys of the summary's counts, so an AK's outcome can be matched to its
// counter.
std::string_view fatename(AkFate fate) { return fatefacts(fate).json; }

// The offset from UTC is the difference of the local and the UTC reading of
// the same moment, which differ by a day at most.
std::string localtimeof(std::time_t t) {
    // Both readings are copied at once, because localtime and gmtime may return the same static
    // buffer and the second call would overwrite the first.
    const std::tm tm = *std::localtime(&t);
    const std::tm utc = *std::gmtime(&t);
    // Across a new year the day of the year jumps, so the year decides there. With local time
    // January 1, 00:30 and UTC December 31, 15:30, the years differ and days is 1.
    const int days = tm.tm_year != utc.tm_year ? (tm.tm_year > utc.tm_year ? 1 : -1) : tm.tm_yday - utc.tm_yday;
    // In minutes. For that example it is (24 + 0 - 15) * 60 + 30 - 30 = 540, written as +09:00.
    long offset = (days * 24L + tm.tm_hour - utc.tm_hour) * 60 + tm.tm_min - utc.tm_min;
    char sign = offset < 0 ? '-' : '+';
    // The sign is taken off first, since dividing a negative offset would give both parts a minus:
    // -210 becomes '-', 3 and 30, written as -03:30.
    if (offset < 0) offset = -offset;
    return text::cformat("%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour, tm.tm_min, tm.tm_sec, sign, offset / 60, offset % 60);
}

// Carries no offset from UTC, unlike the run's date, and goes to the second, where the page stops
// at the minute.
std::string stamptext(const platform::DosStamp& s) {
    return text::cformat("%04d-%02d-%02dT%02d:%02d:%02d", 1980 + s.year, s.month, s.day, s.hour, s.minute, s.second);
}

Json range(uint32_t min, uint32_t max) { return {{"min", min}, {"max", max}}; }

// A pair of type sets: the first as stored, the second only when one was
// stored (it starts as every type).
Json typepair(Texts& utf8, bool on, const TypeSet& first, const TypeSet& second) {
    // Null says that the rule is off, which an empty set of letters would not.
    if (!on) return nullptr;
    Json pair{{"first", utf8(typeletters(first))}, {"second", nullptr}};
    // A second set that names every type cannot be told from one never stored; both stay null.
    if (second != kAllTypes) pair["second"] = utf8(typeletters(second));
    return pair;
}

// The names of the name list with the given sign, without their padding.
Json names(Texts& utf8, const Settings& set, char sign) {
    Json out = Json::array();
    // Stops at the end of the table even if the count is larger.
    for (int i = 0; i < set.bancount && i < kBanListSize; ++i) {
        const std::string& entry = set.banlist[static_cast<std::size_t>(i)];
        // The first byte of an entry is its sign, '-' for a banned name and '+' for a required
        // one. An empty entry has to be passed over before substr(1), which would throw on it.
        if (entry.empty() || entry[0] != sign) continue;
        std::string name = entry.substr(1);
        // "ABC   " becomes "ABC". For a name of blanks alone the search gives npos, and npos + 1
        // is 0, so all of it is erased and an empty name is listed. A blank is never the second
        // byte of a Shift-JIS character, so no character is cut.
        name.erase(name.find_last_not_of(' ') + 1);
        out.push_back(utf8(name));
    }
    return out;
}

// A rule that is switched off goes out as null, so that a reader can tell it from a rule whose
// value is 0 or empty.
Json settings(Texts& utf8, const Settings& set) {
    Json limits{
        {"value", range(set.min, set.max)},         {"weight", range(set.weightmin, set.weightmax)},
        {"battles", range(set.expmin, set.expmax)}, {"wins", range(set.winmin, set.winmax)},
        {"speed", range(set.spdmin, set.spdmax)},   {"uses", range(set.usemin, set.usemax)},
        {"shield", range(set.grdmin, set.grdmax)},
    };
    Json out{
        {"limits", limits},
        {"range", set.rangeon ? Json(set.range) : Json(nullptr)},
        {"reactionAmplifierBanned", set.turboban},
        {"weaponVersion", set.verset ? Json(utf8(set.wepver)) : Json(nullptr)},
        {"bannedTypes", typepair(utf8, set.bantypeon, set.bantype1, set.bantype2)},
        {"firstWeaponRequiredTypes", typepair(utf8, set.firstneedon, set.firstneed1, set.firstneed2)},
        {"firstWeaponBannedTypes", typepair(utf8, set.firstbanon, set.firstban1, set.firstban2)},
        {"bannedNames", names(utf8, set, '-')},
        {"requiredNames", names(utf8, set, '+')},
        {"weaponData", {{"directory", utf8(set.wepdir)}, {"inUse", set.wepmode == WepMode::inuse}}},
        {"log", nullptr},
        {"pilot", nullptr},
        {"sortMode", static_cast<uint8_t>(set.sortmode)},
    };
    // "log" and "pilot" were put in as null above to hold their places: an assignment to an
    // existing key keeps its position, so both stay ahead of "sortMode".
    if (set.logon) {
        out["log"] = {{"file", utf8(set.logfile)}, {"add", set.logadd}, {"mtlResetRefused", set.mtlkeep}};
    }
    if (set.piloton) out["pilot"] = {{"name", utf8(set.pilotname)}, {"file", utf8(set.pilotfile)}};
    return out;
}

// Check runs take the return after the switch, as would a value that matches no case.
const char* modename(RunMode runmode) {
    switch (runmode) {
        case RunMode::prompted: return "mail-prompted";
        case RunMode::download: return "mail-download";
        case RunMode::numbered: return "mail-numbered";
        case RunMode::check: break;
    }
    return "check";
}

// Reads through facts.set without a test, so the caller must have set it. The two mail paths are
// given for mail runs only and are null in a check run, whatever the settings hold.
Json runjson(Texts& utf8, const Recorder& recorder, const RunFacts& facts) {
    const Settings& set = *facts.set;
    const bool mail = set.runmode != RunMode::check;
    return {
        {"date", localtimeof(facts.started)},
        {"commandLine", utf8.list(facts.args)},
        {"definitionFiles", utf8.list(recorder.definitionfiles())},
        {"mode", modename(set.runmode)},
        {"akPattern", utf8(facts.akpattern)},
        {"listFile", utf8(facts.files.listfile)},
        {"errorReport", utf8(facts.files.errfile)},
        {"mailFile", mail ? Json(utf8(set.mailfile)) : Json(nullptr)},
        {"mailDirectory", mail ? Json(utf8(set.maildir)) : Json(nullptr)},
        {"completed", facts.completed},
        {"exitStatus", facts.status},
        {"stopReason", facts.completed || facts.stopreason.empty() ? Json(nullptr) : Json(utf8(facts.stopreason))},
        {"settings", settings(utf8, set)},
    };
}

// The counts of the fates the summary shows for AKs of `source`.
Json counts(const Tally& tally, AkOrigin source) {
    Json out = Json::object();
    const Counted where = source == AkOrigin::file ? Counted::files : Counted::mail;
    for (const FateFacts& f : kFateTable) {
        // The qualified name reaches the predicate for a row of the fate table, not this function
        // of the same name. A fate that is counted here appears even when its count is 0.
        if (report::counts(f, where)) out[std::string(f.json)] = tally.of(source, f.fate);
    }
    return out;
}

Json summary(const Tally& tally) {
    Json files{{"seen", tally.total(AkOrigin::file)}};
    files.update(counts(tally, AkOrigin::file));
    Json mail = nullptr;
    // Without a mail run "mail" stays null, which differs from a mail run that found nothing: that
    // one has "found" at 0.
    if (tally.mailrun) {
        mail = {{"found", tally.total(AkOrigin::mail)}};
        mail.update(counts(tally, AkOrigin::mail));
    }
    return {{"akFiles", files},
            {"mail", mail},
            {"errorReportEntries", tally.entries},
            {"consoleFindings", tally.consolefindings}};
}

}  // namespace

// Reports::openall asks this before it opens any stream; on false no report is begun.
bool reportready() { return platform::unicodeready(); }

// PageStream::open cuts the day and the time out of this text by position, so a change of the
// format must be made there too.
std::string localtimetext(std::time_t t) { return localtimeof(t); }

Json runjson(const Recorder& recorder, const RunFacts& facts) {
    Texts utf8;
    return runjson(utf8, recorder, facts);
}

Json summaryjson(const Tally& tally) { return summary(tally); }

// A finding's text as lines, each as the error report (or the console) has
// it, without its line end: the message, then its detail lines. An entry
// without any text has no message.
void findingjson(JsonText& out, const Finding& f) {
    // Writes members only; the caller puts the braces and the commas between findings.
    out.key("origin", JsonText::Place::first).utf8(f.console ? "console" : "errorReport").key("listLine");
    f.console ? out.null() : out.sjis(f.listline);
    std::vector<std::string_view> lines;
    // Splits at each line feed: "A\nB\n" gives A and B with no empty line after them, while
    // "A\n\nB" keeps the empty one in the middle. The lines are views into f.text, so nothing is
    // copied.
    for (std::string_view text = f.text; !text.empty();) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    out.key("message");
    // Only a text of no bytes gives null; a lone line feed gives an empty message.
    lines.empty() ? out.null() : out.sjis(lines.front());
    out.key("details").raw("[");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (i > 1) out.raw(",");
        out.sjis(lines[i]);
    }
    out.raw("]").key("written").boolean(f.written);
}

// Has more than the page's row: the money and version of the record, and the list line of a
// finding. An outcome not settled is null here, where the page has -1.
void akjson(JsonText& out, const Entry& e) {
    const bool returned = e.source == AkOrigin::mail && e.fate == AkFate::returned;
    out.raw("{").key("source", JsonText::Place::first).utf8(e.source == AkOrigin::file ? "file" : "mail").key("number");
    // Held from 0 and written from 1; a negative number becomes null.
    e.number >= 0 ? out.num(e.number + 1) : out.null();
    // An AK of a returned mail goes nowhere: it has no file.
    out.key("file");
    e.file.empty() || returned ? out.null() : out.sjis(e.file);
    out.key("id").sjis(e.id).key("pilot").sjis(e.pilot).key("outcome");
    e.fate ? out.utf8(fatename(*e.fate)) : out.null();
    out.key("arrival");
    e.stamp ? out.utf8(stamptext(*e.stamp)) : out.null();
    out.key("mail");
    if (e.mail) {
        out.raw("{").key("sender", JsonText::Place::first).sjis(e.mail->sender).key("date").sjis(e.mail->date);
        out.key("subject").sjis(e.mail->subject).raw("}");
    } else {
        out.null();
    }
    out.key("record");
    if (e.record) {
        const AkFacts& r = *e.record;
        out.raw("{").key("name", JsonText::Place::first).sjis(r.name).key("note").sjis(r.note).key("note2").sjis(r.note2);
        out.key("value").num(r.value).key("money").num(r.money).key("weight").num(r.weight);
        out.key("frame").sjis(r.frame).key("version").sjis(r.ver).key("weapons").raw("[");
        for (std::size_t i = 0; i < r.weapons.size(); ++i) {
            const WeaponFacts& w = r.weapons[i];
            out.raw(i ? ",{" : "{").key("slot", JsonText::Place::first).num(w.slot).key("name").sjis(w.name).key("type").sjis(w.type);
            out.key("range").num(w.target).key("uses").num(w.usecount).raw("}");
        }
        out.raw("]}");
    } else {
        out.null();
    }
    out.key("findings").raw("[");
    for (std::size_t i = 0; i < e.findings.size(); ++i) {
        out.raw(i ? ",{" : "{");
        findingjson(out, e.findings[i]);
        out.raw("}");
    }
    out.raw("]}");
}

}  // namespace tavro::report
