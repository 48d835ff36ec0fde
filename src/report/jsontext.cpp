#include "report/jsontext.h"

#include <charconv>

#include "platform/unicode.h"

namespace tavro::report {

JsonText& JsonText::utf8(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (c == '\n') {
            out_ += "\\n";
        } else if (u < 0x20 || (forpage_ && (c == '<' || c == '>' || c == '&'))) {
            out_ += "\\u00";
            out_ += kHex[u >> 4];
            out_ += kHex[u & 15];
        } else {
            out_ += c;
        }
    }
    out_ += '"';
    return *this;
}

JsonText& JsonText::sjis(std::string_view text) {
    // Most texts of an AK are ASCII, which both codes spell alike.
    constexpr std::size_t kKept = 2048, kLongest = 64;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x80) continue;
        if (text.size() > kLongest) return utf8(platform::cp932toutf8(text));
        auto it = converted_.find(std::string(text));
        if (it == converted_.end()) {
            if (converted_.size() >= kKept) converted_.clear();
            it = converted_.emplace(std::string(text), platform::cp932toutf8(text)).first;
        }
        return utf8(it->second);
    }
    return utf8(text);
}

JsonText& JsonText::num(long long n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out_.append(digits, end);
    return *this;
}

JsonText& JsonText::key(std::string_view name, bool first) {
    if (!first) out_ += ',';
    out_ += '"';
    out_ += name;
    out_ += "\":";
    return *this;
}

}  // namespace tavro::report
