// Built from its rewritten copy like the program's sources: fails the fuzz
// build unless the rewritten literals are the program's Shift-JIS bytes.
#include <cstdio>
#include <cstring>

namespace {

struct Probe {
    const char* text;
    const char* cp932;
};

const Probe kProbes[] = {
    {"データに異常はありません。",
     "\x83\x66\x81\x5b\x83\x5e\x82\xc9\x88\xd9\x8f\xed\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42"},
    {"－", "\x81\x7c"},                              // CP932's full-width hyphen-minus
    {"ｵﾌﾟｼｮﾝ", "\xb5\xcc\xdf\xbc\xae\xdd"},          // half-width katakana, one byte each
    {"表ソ\\", "\x95\x5c\x83\x5c\\"},                // trail bytes 0x5C next to an escape
    {"機体%s0", "\x8b\x40\x91\xcc%s0"},              // an escape next to a digit
};

}  // namespace

int main() {
    int bad = 0;
    for (const Probe& p : kProbes) {
        if (std::strcmp(p.text, p.cp932) != 0) {
            std::printf("charset_probe: a literal did not become its CP932 bytes (expected %s)\n", p.cp932);
            ++bad;
        }
    }
    if (sizeof("機") != 3) ++bad;
    return bad ? 1 : 0;
}
