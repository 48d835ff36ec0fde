/*
 * Appends JSON pieces to one growing string, each call returning the object so that calls can be
 * chained. Both kinds of text end in utf8(), which does the quoting. The order of calls makes the
 * structure: a key first, then its value.
 */
#include "report/jsontext.h"

#include <charconv>

#include "platform/unicode.h"

namespace tavro::report {

JsonText& JsonText::utf8(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto plain = [this](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so the text must already be UTF-8. For a page, the
        // signs that HTML could read as markup are escaped as well.
        return u >= 0x20 && c != '"' && c != '\\' && !(forpage_ && (c == '<' || c == '>' || c == '&'));
    };
    out_ += '"';
    // Runs of plain bytes go in at once.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (plain(c)) continue;
        out_.append(text.data() + start, i - start);
        start = i + 1;
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (c == '\n') {
            out_ += "\\n";
        } else {
            const auto u = static_cast<unsigned char>(c);
            out_ += "\\u00";
            out_ += kHex[u >> 4];
            out_ += kHex[u & 15];
        }
    }
    out_.append(text.data() + start, text.size() - start);
    out_ += '"';
    return *this;
}

JsonText& JsonText::sjis(std::string_view text) {
    // Most texts of an AK are ASCII, which both codes spell alike.
    constexpr std::size_t kKept = 2048, kLongest = 64;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x80) continue;
        // Long texts are converted each time and not kept, which bounds the size of the store.
        if (text.size() > kLongest) return utf8(convert_(text));
        auto it = converted_.find(text);
        if (it == converted_.end()) {
            // A full store is emptied whole; its texts are simply converted again when they next
            // come.
            if (converted_.size() >= kKept) converted_.clear();
            it = converted_.emplace(std::string(text), convert_(text)).first;
        }
        return utf8(it->second);
    }
    return utf8(text);
}

JsonText& JsonText::num(long long n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    // to_chars() writes no closing zero, so the end pointer sets the length.
    out_.append(digits, end);
    return *this;
}

JsonText& JsonText::key(std::string_view name, Place place) {
    if (place == Place::after) out_ += ',';
    out_ += '"';
    // The name goes in unescaped and must need no escaping.
    out_ += name;
    out_ += "\":";
    return *this;
}

}  // namespace tavro::report
