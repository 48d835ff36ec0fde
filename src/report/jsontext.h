// JSON text made piece by piece, for the report's entries: quick enough to
// write one for every AK of a season as the run goes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/unicode.h"

namespace tavro::report {

class JsonText {
public:
    // For a page, "<", ">" and "&" are written as escapes too, so that no
    // text of an AK file can end the script element that holds it.
    enum class For { file, page };
    explicit JsonText(For use = For::file) : forpage_(use == For::page) {}

    // A Shift-JIS text, as a JSON string in UTF-8; a byte that is no
    // character becomes U+FFFD.
    JsonText& sjis(std::string_view text);
    // A UTF-8 text, as a JSON string.
    JsonText& utf8(std::string_view text);
    JsonText& num(long long n);
    JsonText& null() { return raw("null"); }
    JsonText& boolean(bool b) { return raw(b ? "true" : "false"); }
    JsonText& raw(std::string_view text) {
        out_ += text;
        return *this;
    }
    // `"name":`, after a comma unless it is the first of its object.
    enum class Place { first, after };
    JsonText& key(std::string_view name, Place place = Place::after);

    std::string& text() { return out_; }
    void clear() { out_.clear(); }

private:
    bool forpage_;
    std::string out_;
    // The texts of the AKs repeat (weapons, types, frames, notes): their
    // last conversions are kept, so many and no more.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> converted_;
    platform::Utf8Texts convert_;
};

}  // namespace tavro::report
