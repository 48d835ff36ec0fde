#include "text/cp932table.h"

namespace tavro::text {

namespace {

struct Override {
    char32_t unicode;
    const char* cp932;  // empty: no code
};

// The JIS forms are mapped as one host maps them both ways round, and as the
// other does only with its "best fit" guesses, which go much further (é to
// "e", ...) and are not used.
constexpr Override kOverrides[] = {
    {0x0080, ""},          {0x00A2, "\x81\x91"},  // CENT SIGN, as FULLWIDTH CENT SIGN
    {0x00A3, "\x81\x92"},                          // POUND SIGN
    {0x00A5, "\x5C"},                              // YEN SIGN, as JIS X 0201 has it at 0x5C
    {0x00AC, "\x81\xCA"},                          // NOT SIGN
    {0x2014, "\x81\x5C"},                          // EM DASH, as HORIZONTAL BAR
    {0x2016, "\x81\x61"},                          // DOUBLE VERTICAL LINE, as PARALLEL TO
    {0x203E, "\x7E"},                              // OVERLINE, as JIS X 0201 has it at 0x7E
    {0x2212, "\x81\x7C"},                          // MINUS SIGN, as FULLWIDTH HYPHEN-MINUS
    {0x301C, "\x81\x60"},                          // WAVE DASH, as FULLWIDTH TILDE
    {0xF8F0, ""},          {0xF8F1, ""},
    {0xF8F2, ""},          {0xF8F3, ""},
};

}  // namespace

std::optional<std::string> cp932override(char32_t c) {
    for (const Override& o : kOverrides) {
        if (o.unicode == c) return std::string(o.cp932);
    }
    return std::nullopt;
}

}  // namespace tavro::text
