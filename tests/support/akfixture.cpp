/*
 * Keeps the data row as 354 texts, each "0" until it is set, and joins them only in bytes(), so
 * fields and header rows can be given in any order before that.
 */
#include "support/akfixture.h"

namespace tavro::test {

AkFixture::AkFixture() : fields_(354, "0") {
    set(field::value, "12000");
    set(field::money, "3000");
    set(field::name, "ブレイド");
    set(field::id, "AK000001");
    set(field::weight, "4800");
    set(field::pilot, "ケイ");
    set(field::note, "メモ");
    set(field::md, "ＭＤ２");
    set(field::parentext, "ＭＤ２(KAI)");
    set(field::note2, "ノート");
    set(field::ver, "V1.0");
}

AkFixture& AkFixture::set(int field, std::string text) {
    // Field 1 lands at index 0; at() throws for field 0 or 355 rather than touch memory outside
    // the row.
    fields_.at(static_cast<std::size_t>(field - 1)) = std::move(text);
    return *this;
}

AkFixture& AkFixture::header(std::string row) {
    headers_.push_back(std::move(row));
    return *this;
}

std::string AkFixture::bytes() const {
    std::string out;
    for (const std::string& row : headers_) out += row + "\r\n";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i) out += ',';
        out += fields_[i];
    }
    return out + "\r\n";
}

}  // namespace tavro::test
