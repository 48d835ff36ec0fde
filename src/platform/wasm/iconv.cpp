// The character set conversion of the browser build: CP932 to and from
// UTF-8, the only conversion the program asks of the system there (the
// reader of Internet mail, which asks for more, is not built in). emscripten's
// C library has no CP932; the browser has, in its TextDecoder("shift_jis"),
// the same table of Windows' code page 932 that the hosts' iconv carries.
// The table is read from it once, on the first conversion, and these three
// calls take the place of the C library's: the platform layer's iconv users
// (iconvtext.cpp, unicode.cpp, termcode.cpp) are the POSIX ones.
#include <emscripten/emscripten.h>
#include <errno.h>
#include <iconv.h>
#include <strings.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Each code's character: 0x00-0xFF the single bytes, lead << 8 | trail the
// pairs; 0xFFFF where the code names none. Filled by the browser.
EM_JS(int, tavro_readcp932, (uint16_t * table), {
    let decoder;
    try {
        decoder = new TextDecoder("shift_jis", {fatal : true});
    } catch (e) {
        return 0;
    }
    const out = new Uint16Array(HEAPU8.buffer, table, 65536);
    out.fill(0xFFFF);
    const one = new Uint8Array(1);
    const two = new Uint8Array(2);
    const lead = (b) => (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    for (let b = 0; b < 256; ++b) {
        if (lead(b)) continue;
        one[0] = b;
        try {
            const s = decoder.decode(one);
            if (s.length == 1) out[b] = s.charCodeAt(0);
        } catch (e) {
        }
    }
    for (let l = 0x81; l <= 0xFC; ++l) {
        if (!lead(l)) continue;
        for (let t = 0x40; t <= 0xFC; ++t) {
            if (t == 0x7F) continue;
            two[0] = l;
            two[1] = t;
            try {
                const s = decoder.decode(two);
                if (s.length == 1) out[(l << 8) | t] = s.charCodeAt(0);
            } catch (e) {
            }
        }
    }
    return 1;
});

struct Tables {
    std::vector<uint16_t> decode = std::vector<uint16_t>(65536, 0xFFFF);
    std::vector<uint16_t> encode = std::vector<uint16_t>(65536, 0);  // 0: none (NUL is 0 both ways)
    bool ready = false;
};

// Where several codes name one character, the one Windows writes: a code of
// JIS X 0208 or of NEC's row 13 (below 0xED00) first, then IBM's extension
// (0xFA40 on), NEC's selection of it (0xED40-0xEEFC) last.
int rank(uint16_t code) { return code < 0xED00 ? 0 : code >= 0xFA00 ? 1 : 2; }

const Tables& tables() {
    static const Tables t = [] {
        Tables made;
        made.ready = tavro_readcp932(made.decode.data()) != 0;
        for (uint32_t code = 0; code < 65536 && made.ready; ++code) {
            const uint16_t c = made.decode[code];
            if (c == 0xFFFF) continue;
            uint16_t& have = made.encode[c];
            if (c != 0 && (have == 0 || rank(static_cast<uint16_t>(code)) < rank(have))) {
                have = static_cast<uint16_t>(code);
            }
        }
        return made;
    }();
    return t;
}

enum Way : intptr_t { toCp932 = 1, toUtf8 = 2 };

bool named(const char* name, const char* a, const char* b) {
    return ::strcasecmp(name, a) == 0 || ::strcasecmp(name, b) == 0;
}

std::size_t put(const std::string& bytes, char** out, std::size_t* outleft) {
    if (bytes.size() > *outleft) {
        errno = E2BIG;
        return static_cast<std::size_t>(-1);
    }
    for (char c : bytes) *(*out)++ = c;
    *outleft -= bytes.size();
    return 0;
}

std::string utf8of(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
    const bool cp932to = named(to, "CP932", "WINDOWS-31J"), cp932from = named(from, "CP932", "WINDOWS-31J");
    const bool utf8to = named(to, "UTF-8", "UTF8"), utf8from = named(from, "UTF-8", "UTF8");
    if (((cp932to && utf8from) || (utf8to && cp932from)) && tables().ready) {
        return reinterpret_cast<iconv_t>(cp932to ? toCp932 : toUtf8);
    }
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

int iconv_close(iconv_t) { return 0; }

size_t iconv(iconv_t cd, char** in, size_t* inleft, char** out, size_t* outleft) {
    if (!in || !*in) return 0;  // no shift state to reset
    const Tables& t = tables();
    const auto way = reinterpret_cast<intptr_t>(cd);
    while (*inleft > 0) {
        const auto* p = reinterpret_cast<const unsigned char*>(*in);
        std::size_t used = 0;
        std::string bytes;
        if (way == toUtf8) {
            uint32_t code = p[0];
            used = 1;
            if ((p[0] >= 0x81 && p[0] <= 0x9F) || (p[0] >= 0xE0 && p[0] <= 0xFC)) {
                if (*inleft < 2) {
                    errno = EINVAL;
                    return static_cast<size_t>(-1);
                }
                code = static_cast<uint32_t>(p[0]) << 8 | p[1];
                used = 2;
            }
            if (t.decode[code] == 0xFFFF) {
                errno = EILSEQ;
                return static_cast<size_t>(-1);
            }
            bytes = utf8of(t.decode[code]);
        } else {
            uint32_t c = p[0];
            used = p[0] < 0x80 ? 1 : (p[0] & 0xE0) == 0xC0 ? 2 : (p[0] & 0xF0) == 0xE0 ? 3 : (p[0] & 0xF8) == 0xF0 ? 4 : 0;
            if (used == 0) {
                errno = EILSEQ;
                return static_cast<size_t>(-1);
            }
            if (*inleft < used) {
                errno = EINVAL;
                return static_cast<size_t>(-1);
            }
            if (used > 1) c = p[0] & (0x7F >> used);
            for (std::size_t i = 1; i < used; ++i) {
                if ((p[i] & 0xC0) != 0x80) {
                    errno = EILSEQ;
                    return static_cast<size_t>(-1);
                }
                c = c << 6 | (p[i] & 0x3F);
            }
            const uint16_t code = c < 65536 ? t.encode[c] : 0;
            if (c != 0 && code == 0) {
                errno = EILSEQ;
                return static_cast<size_t>(-1);
            }
            if (code > 0xFF) bytes += static_cast<char>(code >> 8);
            bytes += static_cast<char>(code & 0xFF);
        }
        if (put(bytes, out, outleft) != 0) return static_cast<size_t>(-1);
        *in += used;
        *inleft -= used;
    }
    return 0;
}

}
