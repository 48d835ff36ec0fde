#include "akdata/akfile.h"

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "platform/exit.h"
#include "platform/filefailure.h"
#include "platform/messages.h"
#include "platform/utf8input.h"
#include "text/cformat.h"
#include "text/number.h"

namespace tavro {

namespace {

constexpr int kEof = -1;
constexpr int kStop = 0xFF;  // a byte that ends the reading like the end of the file

// The quote rule shared by both readers: a double quote opens or closes the
// quotes; inside quotes a line feed is not part of the data. True when the
// byte is to be dropped before anything else looks at it.
bool dropinquotes(int c, bool& inquote) {
    if (inquote) {
        if (c == '"') inquote = false;
        return c == '\n';
    }
    if (c == '"') inquote = true;
    return false;
}

bool endsfield(int c, bool inquote) { return c == ',' || (c == '\n' && !inquote); }

void cutatzero(std::string& s) {
    std::size_t zero = s.find('\0');
    if (zero != std::string::npos) s.resize(zero);
}

// Reads one field, handing each kept byte to `keep`: the bytes numbered
// below the limit, double quotes never. False at the end of the file or on
// a 0xFF byte, whatever was kept before.
template <class Keep>
bool scanfield(platform::TextReader& file, int limit, Keep&& keep) {
    const std::string_view rest = file.rest();
    bool inquote = false;
    int count = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        int c = static_cast<unsigned char>(rest[i]);
        if (c == kStop) {
            file.skip(i + 1);
            return false;
        }
        if (dropinquotes(c, inquote)) continue;
        if (endsfield(c, inquote)) {
            file.skip(i + 1);
            return true;
        }
        ++count;
        if (count < limit && c != '"') keep(static_cast<char>(c));
    }
    file.skip(rest.size());
    return false;
}

// The kept bytes of one field of the data row, whose limits are at most 32.
struct Kept {
    char bytes[32];
    std::size_t size = 0;
    bool zero = false;  // texts are zero-terminated in the record: a zero byte ends them

    void operator()(char c) {
        if (c == '\0') zero = true;
        if (!zero && size < sizeof bytes) bytes[size++] = c;
    }
    std::string_view view() const { return {bytes, size}; }
};

// A number read from the kept bytes as they come, exactly as readnumber
// reads them: blanks, one sign, digits up to the first other byte.
struct KeptNumber {
    enum { blanks, sign, digits, done } state = blanks;
    bool negative = false;
    uint32_t v = 0;  // wraps like readnumber's

    void operator()(char c) {
        bool digit = c >= '0' && c <= '9';
        switch (state) {
        case blanks:
            if (c == ' ' || (c >= '\t' && c <= '\r')) return;
            if (c == '+' || c == '-') {
                negative = c == '-';
                state = sign;
                return;
            }
            [[fallthrough]];
        case sign:
        case digits:
            if (digit) {
                v = v * 10u + static_cast<uint32_t>(c - '0');
                state = digits;
            } else {
                state = done;
            }
            return;
        case done:
            return;
        }
    }
    int32_t value() const { return static_cast<int32_t>(negative ? 0u - v : v); }
};

// The data row read field by field into the record, in the file's order.
// A field that is missing at the end of the file reads as an empty text.
class Row {
public:
    explicit Row(platform::TextReader& file) : file_(file) {}

    std::string text(int limit) {
        Kept kept;
        if (!scanfield(file_, limit, kept)) return {};
        return std::string(kept.view());
    }
    int16_t num(int limit = 10) {
        KeptNumber kept;
        if (!scanfield(file_, limit, kept)) return 0;
        return text::low16(kept.value());
    }
    void skip(int limit = 10) {
        scanfield(file_, limit, [](char) {});
    }

    template <std::size_t N>
    void nums(std::array<int16_t, N>& out) {
        for (int16_t& v : out) v = num();
    }

    std::string paren(int limit) {
        std::string s = readparen(file_, limit).value_or(std::string{});
        cutatzero(s);
        return s;
    }

private:
    platform::TextReader& file_;
};

// One of the six weapon blocks, 39 fields.
void readweapon(Row& row, WeaponSlot& w) {
    w.name = row.text(32);
    w.mount = row.text(32);
    w.type = row.text(32);
    w.matkaisu = row.num();
    w.useshell = row.num();
    row.nums(w.hitrate);
    row.nums(w.power);
    w.destroy = row.num();
    w.hitdown = row.num();
    w.evadedown = row.num();
    w.movedown = row.num();
    w.armour = row.num();
    w.explode = row.num();
    w.behit = row.num();
    w.antibeam = row.num();
    w.weight = row.num();
    w.price = row.num();
    row.nums(w.wspare);
    w.comdown = row.num();
    w.sensordown = row.num();
    row.skip();
    w.usecount = row.num();
}

constexpr std::string_view kHeaderMark = "機体";

// The first field of a row, as far as the header test and `value` look at it.
std::string firstfield(platform::TextReader& file) {
    std::string s = readfield(file, 10).value_or(std::string{}).substr(0, 8);
    return s.substr(0, s.find('\0'));
}

}  // namespace

std::optional<std::string> readfield(platform::TextReader& file, int limit) {
    std::string value;
    if (!scanfield(file, limit, [&](char c) { value.push_back(c); })) return std::nullopt;
    return value;
}

std::optional<std::string> readparen(platform::TextReader& file, int limit) {
    std::string value;
    bool inquote = false;
    bool inparen = false;
    int kept = 0;
    for (;;) {
        int c = file.getc();
        if (c == kEof || c == kStop) return std::nullopt;
        if (dropinquotes(c, inquote)) continue;
        if (!inparen) {
            if (c == '(') {
                value.clear();
                inparen = true;
                continue;
            }
        } else if (c == ')') {
            inparen = false;
        }
        if (endsfield(c, inquote)) return value;
        // The count runs over the whole field: a second group starts from an
        // empty value but not from a fresh allowance.
        if (inparen && kept < limit) {
            value += static_cast<char>(c);
            ++kept;
        }
    }
}

namespace {

AkRead parseak(AkData& ak, platform::TextReader& file);

}  // namespace

AkFileRead readakfile(AkData& ak, platform::Expected<platform::TextReader> file, AkSource source) {
    AkFileRead read;
    if (!file) {
        read.why = file.failure().why;
        read.result = read.why == platform::kTooLarge ? AkRead::toolarge : AkRead::notfound;
        return read;
    }
    if (source == AkSource::player) {
        platform::InputRead input = platform::readinput(std::move(*file));
        read.check = input.check;
        if (!input.text) {
            read.result = AkRead::unfit;
            return read;
        }
        read.result = parseak(ak, *input.text);
        return read;
    }
    read.result = parseak(ak, *file);
    return read;
}

int sayakread(const AkFileRead& read, const AkData& ak, const std::string& path, platform::Console& con) {
    platform::sayinput(path, read.check, con);
    switch (read.result) {
    case AkRead::read:
        return 0;
    case AkRead::none:
    case AkRead::unfit:
        return -1;
    case AkRead::toolarge:
        // Not read at all: no AK data file is that large.
        con.fileerror({path, read.why}, _("an AK data file holds at most 1 MiB; passed over"));
        return -1;
    case AkRead::longid:
        con.printf("IDが長すぎます。:%s\n", ak.id.c_str());
        con.reason(text::cformat(_("%s: the ID is longer than 16 bytes"), path.c_str()));
        platform::exitprogram(platform::kFailed);
    case AkRead::notfound:
        // Held by another program past the wait for it (Windows): there,
        // but not to be read now; the run goes on with the next.
        if (read.why == platform::kInUse) {
            con.fileerror({path, read.why}, _("passed over"));
            return -1;
        }
        break;
    }
    con.printf("File Not Find %s\n", path.c_str());
    con.reason({path, read.why});
    platform::exitprogram(platform::kFailed);
}

int readak(AkData& ak, const std::string& path, platform::Console& con, AkSource source) {
    platform::Expected<platform::TextReader> file = platform::TextReader::open(
        path, con.names(), source == AkSource::player ? kAkFileLimit : platform::kNoLimit);
    return sayakread(readakfile(ak, std::move(file), source), ak, path, con);
}

namespace {

AkRead parseak(AkData& ak, platform::TextReader& file) {
    // Header rows name the columns; the rest of such a row goes in one line
    // read, and whatever a long row leaves over is read as fields.
    std::string first = firstfield(file);
    while (first.starts_with(kHeaderMark)) {
        file.gets(80);
        first = firstfield(file);
    }

    Row row(file);
    ak.value = text::readnumber(first);                    // 1
    ak.money = text::readnumber(row.text(10));             // 2
    if (ak.value == 0 && ak.money == 0) return AkRead::none;

    ak.name = row.text(30);                                // 3
    ak.id = row.text(30);                                  // 4
    if (ak.id.size() > 16) return AkRead::longid;
    ak.weight = row.num();                                 // 5
    ak.pilot = row.text(30);                               // 6
    ak.pilotextra = row.num();                             // 7
    ak.note = row.text(30);                                // 8
    row.nums(ak.recspare);                                 // 9-10
    ak.escapes = row.num();                                // 11
    ak.wins = row.num();                                   // 12
    ak.battles = row.num();                                // 13
    ak.destroyed = row.num();                              // 14
    for (int i = 0; i < 3; ++i) row.skip(0);               // 15-17

    ak.frame = row.text(30);                               // 18
    ak.framedef = row.num();                               // 19
    ak.frameweight = row.num();                            // 20
    ak.frameprice = row.num();                             // 21
    row.nums(ak.durability);                               // 22-27
    row.nums(ak.framespare);                               // 28-33

    ak.com = row.text(30);                                 // 34
    ak.comlevel = row.num();                               // 35
    ak.comprice = row.num();                               // 36
    ak.comweight = row.num();                              // 37
    row.skip(0);                                           // 38

    ak.md = row.text(32);                                  // 39
    ak.mdlevel = row.num();                                // 40
    ak.mdattack = row.num();                               // 41
    ak.mddefence = row.num();                              // 42
    ak.mdprice = row.num();                                // 43
    ak.parentext = row.paren(8);                           // 44

    ak.engine = row.text(30);                              // 45
    ak.engweight = row.num();                              // 46
    ak.engprice = row.num();                               // 47
    ak.engoutput = row.num();                              // 48

    ak.armourname = row.text(30);                          // 49
    row.nums(ak.armourval);                                // 50-55
    ak.armourprice = row.num();                            // 56
    ak.armourweight = row.num();                           // 57

    ak.sensor = row.text(32);                              // 58
    ak.senprice = row.num();                               // 59
    ak.senweight = row.num();                              // 60
    ak.senattack = row.num();                              // 61
    ak.sendefence = row.num();                             // 62
    ak.sensortag = row.text(8);                            // 63

    ak.mover = row.text(32);                               // 64
    ak.movmove = row.num();                                // 65
    ak.movattack = row.num();                              // 66
    ak.movdefence = row.num();                             // 67
    ak.movweight = row.num();                              // 68
    ak.movprice = row.num();                               // 69

    ak.escape = row.text(32);                              // 70
    ak.escmod = row.num();                                 // 71
    ak.escweight = row.num();                              // 72
    ak.escprice = row.num();                               // 73

    for (int slot = 0; slot < 6; ++slot) readweapon(row, ak.w[slot]);  // 74-307

    // Slots 7 to 10 carry three numbers each and never a weapon of their own.
    for (int slot = 6; slot < 10; ++slot) {                // 308-319
        WeaponSlot& w = ak.w[slot];
        w.hitrate[0] = row.num();
        w.power[0] = row.num();
        w.destroy = row.num();
    }
    for (int slot = 6; slot < 10; ++slot) {
        WeaponSlot& w = ak.w[slot];
        w.name.clear();
        w.mount.clear();
        w.type.clear();
        for (int r = 1; r < 9; ++r) w.hitrate[r] = w.power[r] = 0;
    }

    row.nums(ak.equipflag);                                // 320-328
    for (int slot = 0; slot < 6; ++slot) ak.w[slot].target = row.num();  // 329-334
    for (int slot = 6; slot < 10; ++slot) ak.w[slot].target = 1;

    ak.turbo = row.text(32);                               // 335
    ak.turboeff = row.num();                               // 336
    ak.turboweight = row.num();                            // 337
    ak.turboprice = row.num();                             // 338
    ak.turbospare = row.num();                             // 339
    ak.note2 = row.text(32);                               // 340
    row.skip();                                            // 341
    ak.speed = row.num();                                  // 342
    ak.speedspare = row.num();                             // 343
    ak.note3 = row.text(16);                               // 344
    ak.framelevel = row.num();                             // 345
    for (int i = 0; i < 4; ++i) row.skip();                // 346-349
    ak.ver = row.text(16);                                 // 350
    row.skip();                                            // 351
    ak.mtl = row.num();  // 352: a 16-bit figure, widened with its sign
    row.skip();                                            // 353
    ak.lastspare = row.num();                              // 354
    return AkRead::read;
}

}  // namespace

}  // namespace tavro
