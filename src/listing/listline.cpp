#include "listing/listline.h"

#include "akdata/narrow.h"
#include "platform/stamp.h"
#include "text/columns.h"
#include "text/sjis.h"

namespace tavro {

std::string fitcolumn(const std::string& text, std::size_t width, BlankRule blankrule) {
    if (text.size() <= width) return text;
    std::string half = narrow(text);
    if (half.size() < width) return half;  // the column's last byte stays empty
    std::string kept = half.substr(0, width);
    // Only the value of the column's last byte counts, not whether a
    // character starts there: a kanji whose second byte has a lead-byte
    // value loses that byte as well, also when the narrowed text fills the
    // column exactly.
    if (blankrule == BlankRule::on && !kept.empty() && text::isleadbyte(static_cast<unsigned char>(kept.back()))) {
        kept.back() = ' ';
    }
    return kept;
}

// The two list line forms are written for every AK listed: their columns
// are put as their formats " %2d %-8s ..." would put them, piece by piece.
std::string listline(int number, const std::string& id, const std::string& name,
                     const std::string& pilot, const std::string& note, std::string& parentext) {
    // "%2d %-8s %-10s／%-10s ( %-8s ) %-12s "
    // The AK keeps the placeholder, so its later report entries show the same.
    if (parentext.empty()) parentext = "--------";
    std::string line;
    line.reserve(80);
    text::putnumber(line, number + 1L, 2);
    line += ' ';
    text::putleft(line, fitcolumn(id, 8, BlankRule::off), 8);
    line += ' ';
    text::putleft(line, fitcolumn(name, 10, BlankRule::on), 10);
    line += "／";
    text::putleft(line, fitcolumn(pilot, 10, BlankRule::on), 10);
    line += " ( ";
    text::putleft(line, parentext, 8);
    line += " ) ";
    text::putleft(line, fitcolumn(note, 12, BlankRule::off), 12);
    line += ' ';
    return line;
}

std::string sortedline(int number, const std::optional<platform::DosStamp>& filestamp, const std::string& id,
                       const std::string& name, const std::string& pilot, const std::string& note2,
                       int32_t value) {
    // "%2d %-8s %-14s／%-16s／%-16s %02d%02d%02d%02d %5ld"
    // A file whose stamp cannot be read shows (and sorts as) all zeros.
    const platform::DosStamp stamp = filestamp.value_or(platform::DosStamp{0, 0, 0, 0, 0, 0});
    std::string line;
    line.reserve(88);
    text::putnumber(line, number + 1L, 2);
    line += ' ';
    text::putleft(line, fitcolumn(id, 8, BlankRule::off), 8);
    line += ' ';
    text::putleft(line, fitcolumn(name, 14, BlankRule::off), 14);
    line += "／";
    text::putleft(line, fitcolumn(pilot, 16, BlankRule::on), 16);
    line += "／";
    text::putleft(line, fitcolumn(note2, 16, BlankRule::on), 16);
    line += ' ';
    for (uint16_t part : {stamp.month, stamp.day, stamp.hour, stamp.minute}) text::putnumber(line, part, 2, text::Fill::zeros);
    line += ' ';
    text::putnumber(line, value, 5);
    return line;
}

}  // namespace tavro
