// The host-independent part of the directory search: the DOS matching rule
// and the list of files found, in DOS order.
#include <algorithm>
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

bool dosmatch(std::string_view pattern, std::string_view name) {
    const std::string upat = text::upperchars(pattern);
    const std::string uname = text::upperchars(name);
    auto [pbase, pext] = splitext(upat);
    auto [nbase, next] = splitext(uname);
    return matchpart(pbase, nbase) && matchpart(pext, next);
}

namespace {

constexpr std::size_t kPieceBits = 16;
constexpr std::size_t kPiece = std::size_t{1} << kPieceBits;

}  // namespace

void FoundFiles::add(std::string_view realname, std::string_view dosname) {
    const std::string upper = text::upperchars(dosname);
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

void FoundFiles::sortandmerge() {
    starts_.clear();
    starts_.reserve(added_);
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
        const std::string& piece = pieces_[p];
        for (std::size_t at = 0; at < piece.size();) {
            starts_.push_back(static_cast<uint32_t>(p << kPieceBits | at));
            at += 2 + static_cast<unsigned char>(piece[at]) + static_cast<unsigned char>(piece[at + 1]);
        }
    }
    std::sort(starts_.begin(), starts_.end(), [&](uint32_t a, uint32_t b) {
        std::string_view na = name(a), nb = name(b);
        return na != nb ? na < nb : realname(a) < realname(b);
    });
    // Names that differ only in case are one file to DOS; keep the spelling
    // that hostpath() would open for the upper-cased name (the exact one, or
    // else the first in byte order, which is the first after sorting).
    starts_.erase(std::unique(starts_.begin(), starts_.end(),
                              [&](uint32_t a, uint32_t b) { return name(a) == name(b); }),
                  starts_.end());
}

}  // namespace tavro::platform
