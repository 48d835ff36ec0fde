// The drivers of the parts and frame catalogues: one per catalogue, each
// through its check as the check run calls it for an AK.
//
// An input is the AK's side on its first line, "name,figure,figure,...", and
// the catalogue file after it, so that the fuzzer can make the AK's part
// match records and agree with them or not.
#include <unistd.h>

#include <optional>
#include <vector>


#include "akdata/akrecord.h"
#include "catalog/catalog.h"
#include "catalog/catalogstore.h"
#include "catalog/checks.h"
#include "drivers/drivers.h"
#include "platform/console.h"
#include "run/run_context.h"
#include "text/number.h"

namespace tavro::fuzz {

namespace {

struct PartSide {
    std::vector<std::string> fields;

    // A text as the AK reader stores it: cut at a zero byte, as the
    // program's texts end there, and to its 31 bytes.
    std::string text(std::size_t i) const {
        return i < fields.size() ? fields[i].substr(0, fields[i].find('\0')).substr(0, 31) : std::string{};
    }
    int16_t num(std::size_t i) const { return text::low16(text::readnumber(text(i))); }
};

// Splits the input into the AK's side and the catalogue's bytes.
PartSide splitinput(std::string_view& input) {
    // Without a newline the whole input is the AK's side and the catalogue is empty. That case
    // needs its own branch below, since npos + 1 wraps to 0 and would leave the line in place as
    // catalogue text too.
    std::size_t eol = input.find('\n');
    std::string_view line = input.substr(0, eol);
    input.remove_prefix(eol == std::string_view::npos ? input.size() : eol + 1);
    PartSide side;
    // The field is stored before the comma is tested, so there is at least one field even for an
    // empty line, and a trailing comma adds an empty one: "A,5," gives "A", "5" and "".
    for (;;) {
        std::size_t comma = line.find(',');
        side.fields.emplace_back(line.substr(0, comma));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return side;
}

using Setter = void (*)(AkData&, const PartSide&);

// The name a record goes by under its catalogue's rule (not for the prefix
// rule, which looks at the whole record).
std::string rulename(NameRule rule, const std::string& record) {
    switch (rule) {
        case NameRule::unit: return unitname(record);
        case NameRule::engine: return enginename(record);
        case NameRule::frame: return framename(record);
        case NameRule::prefix: break;
    }
    return record;
}

// The catalogue's lookups against a plain scan of its records from the first
// to the last, which is what the checks must find.
void samelookups(const Catalog& cat, NameRule rule, const std::string& akname) {
    // The AK's name and names taken from the first records: enough to meet
    // names shared by several records, few enough to keep the scans cheap.
    // A name looked up never holds a zero byte: an AK's texts end at one.
    std::vector<std::string> names{akname};
    for (std::size_t i = 0; i < cat.size() && i < 8; ++i) {
        const std::string& r = cat.record(i);
        if (rule == NameRule::prefix) {
            const std::string text = r.substr(0, r.find('\0'));
            for (std::size_t len : {std::size_t{1}, text.size() / 2, text.size()}) names.push_back(text.substr(0, len));
        } else {
            names.push_back(rulename(rule, r));
        }
    }
    for (const std::string& name : names) {
        if (rule == NameRule::prefix) {
            std::vector<std::size_t> scan;
            for (std::size_t i = 0; i < cat.size(); ++i)
                if (cat.record(i).starts_with(name)) scan.push_back(i);
            require(cat.prefixmatches(name) == scan, "prefix matches in file order");
            require(cat.firstprefix(name) == (scan.empty() ? std::nullopt : std::optional<std::size_t>(scan[0])),
                    "the first prefix match");
        } else {
            std::optional<std::size_t> scan;
            for (std::size_t i = 0; i < cat.size() && !scan; ++i)
                if (rulename(rule, cat.record(i)) == name) scan = i;
            require(cat.firstnamed(name) == scan, "the first record of a name");
        }
    }
}

// The AK's name as the check looks it up.
std::string lookupname(CatalogKind kind, const AkData& ak) {
    // Engine and frame names are first reduced by their own helpers, the other parts are looked up
    // as they stand in the record.
    switch (kind) {
        case CatalogKind::comp: return ak.com;
        case CatalogKind::md: return ak.md;
        case CatalogKind::armer: return ak.armourname;
        case CatalogKind::engin: return akenginename(ak.engine);
        case CatalogKind::esc: return ak.escape;
        case CatalogKind::mf: return akframename(ak.frame).name;
        case CatalogKind::mover: return ak.mover;
        case CatalogKind::sen: return ak.sensor;
        case CatalogKind::turbo: return ak.turbo;
    }
    return {};
}

// splitinput shortens this function's own view, so from then on `input` is the catalogue alone.
// The file must be in place and wepdir set before the check runs, and the lookups come last, on
// the same context.
void drivecatalog(std::string_view input, CatalogKind kind, Setter setpart, int (*check)(RunContext&, int)) {
    PartSide side = splitinput(input);
    const CatalogLayout& layout = cataloglayout(kind);
    // The file gets the name the layout states, in the directory that wepdir points to below.
    put(layout.filename, input);
    platform::BufferConsole con;
    RunContext ctx(con);
    ctx.set.wepdir = scratchdir();
    ctx.files.errfile = scratchdir() + "/_TAVRO.ERR";
    ::unlink(ctx.files.errfile.c_str());
    setpart(ctx.ak, side);
    int result = check(ctx, 1);
    require(result == 0 || result == 1, "a catalogue check answers 0 or 1 when the report can be written");
    // The report's mere existence counts as a finding, which is why it is removed before the
    // check: one left by an earlier input would break this test.
    require((result != 0) == (::access(ctx.files.errfile.c_str(), F_OK) == 0),
            "a catalogue check answers nonzero exactly when it wrote a finding");
    ::unlink(ctx.files.errfile.c_str());
    samelookups(usecatalog(ctx, kind), layout.rule, lookupname(kind, ctx.ak));
}

}  // namespace

// The lambdas here and below capture nothing, as they must to convert to the plain function
// pointer Setter. "X,3,12,1000" sets level 3, weight 12 and price 1000.
void drivecomp(std::string_view input) {
    drivecatalog(input, CatalogKind::comp, [](AkData& ak, const PartSide& p) {
        ak.com = p.text(0);
        ak.comlevel = p.num(1), ak.comweight = p.num(2), ak.comprice = p.num(3);
    }, check_comp);
}

void drivemd(std::string_view input) {
    drivecatalog(input, CatalogKind::md, [](AkData& ak, const PartSide& p) {
        ak.md = p.text(0);
        ak.mdlevel = p.num(1), ak.mdattack = p.num(2), ak.mddefence = p.num(3), ak.mdprice = p.num(4);
    }, check_md);
}

void drivearmer(std::string_view input) {
    drivecatalog(input, CatalogKind::armer, [](AkData& ak, const PartSide& p) {
        ak.armourname = p.text(0);
        ak.armourprice = p.num(1), ak.armourweight = p.num(2);
        // The armour values start at field 3, after name, price and weight; values the line leaves
        // out are read as empty fields.
        for (std::size_t i = 0; i < ak.armourval.size(); ++i) ak.armourval[i] = p.num(3 + i);
    }, check_armer);
}

void driveengin(std::string_view input) {
    drivecatalog(input, CatalogKind::engin, [](AkData& ak, const PartSide& p) {
        ak.engine = p.text(0);
        ak.engoutput = p.num(1), ak.engweight = p.num(2), ak.engprice = p.num(3);
    }, check_engin);
}

void driveesc(std::string_view input) {
    drivecatalog(input, CatalogKind::esc, [](AkData& ak, const PartSide& p) {
        ak.escape = p.text(0);
        ak.escmod = p.num(1), ak.escweight = p.num(2), ak.escprice = p.num(3);
    }, check_esc);
}

void drivemf(std::string_view input) {
    drivecatalog(input, CatalogKind::mf, [](AkData& ak, const PartSide& p) {
        ak.frame = p.text(0);
        ak.frameprice = p.num(1), ak.frameweight = p.num(2), ak.framedef = p.num(3), ak.framelevel = p.num(4);
        // Durability follows the four frame figures, so entry 0 comes from field 5.
        for (std::size_t i = 0; i < ak.durability.size(); ++i) ak.durability[i] = p.num(5 + i);
    }, check_mf);
}

void drivemover(std::string_view input) {
    drivecatalog(input, CatalogKind::mover, [](AkData& ak, const PartSide& p) {
        ak.mover = p.text(0);
        ak.movmove = p.num(1), ak.movattack = p.num(2), ak.movdefence = p.num(3);
        ak.movweight = p.num(4), ak.movprice = p.num(5);
    }, check_mover);
}

void drivesen(std::string_view input) {
    drivecatalog(input, CatalogKind::sen, [](AkData& ak, const PartSide& p) {
        ak.sensor = p.text(0);
        // Field 1 is text here, so the sensor's figures start at field 2. The tag is cut to 7
        // bytes, shorter than the other texts.
        ak.sensortag = p.text(1).substr(0, 7);
        ak.senattack = p.num(2), ak.sendefence = p.num(3), ak.senweight = p.num(4), ak.senprice = p.num(5);
    }, check_sen);
}

void driveturbo(std::string_view input) {
    drivecatalog(input, CatalogKind::turbo, [](AkData& ak, const PartSide& p) {
        ak.turbo = p.text(0);
        ak.turboeff = p.num(1), ak.turboweight = p.num(2), ak.turboprice = p.num(3);
    }, check_turbo);
}

}  // namespace tavro::fuzz
