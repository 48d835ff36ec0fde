// The host-independent part of the directory search: the DOS matching rule
// and the list of files found, in DOS order.
#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "platform/dirsearch.h"
#include "text/sjis.h"

namespace tavro::platform {

namespace {

// Length of the character that starts at s[i]: a lead byte takes its trail
// byte with it (a lone lead byte at the end counts alone).
std::size_t charlen(std::string_view s, std::size_t i) {
    return text::isleadbyte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// One part (name or extension) of an upper-cased pattern against the same
// part of an upper-cased name. "*" takes whatever is left of the part; "?"
// takes one character, or nothing once the name's part has ended.
bool matchpart(std::string_view pat, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    while (p < pat.size()) {
        if (pat[p] == '*') return true;
        if (pat[p] == '?') {
            if (n < name.size()) n += charlen(name, n);
            ++p;
            continue;
        }
        if (n >= name.size()) return false;
        std::size_t plen = charlen(pat, p);
        std::size_t nlen = charlen(name, n);
        if (pat.substr(p, plen) != name.substr(n, nlen)) return false;
        p += plen;
        n += nlen;
    }
    return n == name.size();
}

// Name and extension apart, the extension after the last ".". Without a
// "." the extension is empty.
std::pair<std::string_view, std::string_view> splitext(std::string_view s) {
    std::size_t dot = text::lastsinglebyte(s, '.');
    if (dot == std::string_view::npos) return {s, std::string_view()};
    return {s.substr(0, dot), s.substr(dot + 1)};
}

}  // namespace

bool dosmatchupper(std::string_view upat, std::string_view uname) {
    auto [pbase, pext] = splitext(upat);
    auto [nbase, next] = splitext(uname);
    return matchpart(pbase, nbase) && matchpart(pext, next);
}

bool dosmatch(std::string_view pattern, std::string_view name) {
    return dosmatchupper(text::upperchars(pattern), text::upperchars(name));
}

namespace {

constexpr std::size_t kPieceBits = 16;
constexpr std::size_t kPiece = std::size_t{1} << kPieceBits;

// Byte order of two names, eight bytes at a time: the sort of a great many
// names that share their first bytes compares little else.
int bytecompare(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= common; i += 8) {
        uint64_t wa, wb;
        std::memcpy(&wa, a.data() + i, 8);
        std::memcpy(&wb, b.data() + i, 8);
        if (wa != wb) {
            // The first byte that differs decides, as an unsigned number.
            if constexpr (std::endian::native == std::endian::little) {
                wa = __builtin_bswap64(wa);
                wb = __builtin_bswap64(wb);
            }
            return wa < wb ? -1 : 1;
        }
    }
    for (; i < common; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

void FoundFiles::add(std::string_view realname, std::string_view dosname) {
    addupper(realname, text::upperchars(dosname));
}

void FoundFiles::addupper(std::string_view realname, std::string_view upper) {
    const bool differs = upper != realname;
    const std::size_t size = 2 + upper.size() + (differs ? realname.size() : 0);
    if (pieces_.empty() || pieces_.back().size() + size > kPiece) {
        if (pieces_.size() == std::size_t{UINT32_MAX} >> kPieceBits) throw std::length_error("too many files found");
        pieces_.emplace_back();
        pieces_.back().reserve(kPiece);
    }
    std::string& piece = pieces_.back();
    piece += static_cast<char>(upper.size());
    piece += static_cast<char>(differs ? realname.size() : 0);
    piece += upper;
    if (differs) piece.append(realname);
    ++added_;
}

std::string_view FoundFiles::name(uint32_t start) const {
    std::string_view piece = pieces_[start >> kPieceBits];
    std::size_t at = start & (kPiece - 1);
    return piece.substr(at + 2, static_cast<unsigned char>(piece[at]));
}

std::string_view FoundFiles::realname(uint32_t start) const {
    std::string_view piece = pieces_[start >> kPieceBits];
    std::size_t at = start & (kPiece - 1);
    std::size_t len = static_cast<unsigned char>(piece[at]);
    std::size_t reallen = static_cast<unsigned char>(piece[at + 1]);
    return reallen == 0 ? piece.substr(at + 2, len) : piece.substr(at + 2 + len, reallen);
}

FoundFile FoundFiles::operator[](std::size_t i) const {
    return FoundFile{std::string(name(starts_[i])), std::string(realname(starts_[i]))};
}

std::string FoundFiles::hostpath(std::size_t i) const { return std::string(hostdir_).append(realname(starts_[i])); }

void FoundFiles::sortandmerge() {
    // Each name's first eight bytes go with it into the sort, as one number
    // whose order is theirs: most comparisons then touch no name at all.
    struct Keyed {
        uint32_t headhigh, headlow;  // twelve bytes, not sixteen: a folder may hold 300,000 names
        uint32_t start;
        uint64_t head() const { return uint64_t{headhigh} << 32 | headlow; }
    };
    std::vector<Keyed> keyed;
    keyed.reserve(added_);
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
        const std::string& piece = pieces_[p];
        for (std::size_t at = 0; at < piece.size();) {
            const auto start = static_cast<uint32_t>(p << kPieceBits | at);
            const std::string_view n = name(start);
            uint64_t head = 0;
            for (std::size_t k = 0; k < 8; ++k) head = head << 8 | (k < n.size() ? static_cast<unsigned char>(n[k]) : 0u);
            keyed.push_back({static_cast<uint32_t>(head >> 32), static_cast<uint32_t>(head), start});
            at += 2 + static_cast<unsigned char>(piece[at]) + static_cast<unsigned char>(piece[at + 1]);
        }
    }
    // A name never holds a zero byte, so a shorter name's head is less than
    // that of every longer name it begins.
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.head() != b.head()) return a.head() < b.head();
        int byname = bytecompare(name(a.start), name(b.start));
        return byname != 0 ? byname < 0 : bytecompare(realname(a.start), realname(b.start)) < 0;
    });
    starts_.clear();
    starts_.reserve(keyed.size());
    for (const Keyed& k : keyed) starts_.push_back(k.start);
    std::vector<Keyed>().swap(keyed);
    // Names that differ only in case are one file to DOS; keep the spelling
    // that hostpath() would open for the upper-cased name (the exact one, or
    // else the first in byte order, which is the first after sorting).
    starts_.erase(std::unique(starts_.begin(), starts_.end(),
                              [&](uint32_t a, uint32_t b) { return name(a) == name(b); }),
                  starts_.end());
}

}  // namespace tavro::platform
