#include "listing/listline.h"

#include "akdata/narrow.h"
#include "platform/stamp.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro {

std::string fitcolumn(const std::string& text, std::size_t width, bool blankrule) {
    if (text.size() <= width) return text;
    std::string half = narrow(text);
    if (half.size() < width) return half;  // the column's last byte stays empty
    std::string kept = half.substr(0, width);
    // Only the value of the column's last byte counts, not whether a
    // character starts there: a kanji whose second byte has a lead-byte
    // value loses that byte as well, also when the narrowed text fills the
    // column exactly.
    if (blankrule && !kept.empty() && text::isleadbyte(static_cast<unsigned char>(kept.back()))) {
        kept.back() = ' ';
    }
    return kept;
}

std::string listline(int number, const std::string& id, const std::string& name,
                     const std::string& pilot, const std::string& note, std::string& parentext) {
    const std::string idcol = fitcolumn(id, 8, false);
    const std::string namecol = fitcolumn(name, 10, true);
    const std::string pilotcol = fitcolumn(pilot, 10, true);
    const std::string notecol = fitcolumn(note, 12, false);
    // The AK keeps the placeholder, so its later report entries show the same.
    if (parentext.empty()) parentext = "--------";
    return text::cformat("%2d %-8s %-10s／%-10s ( %-8s ) %-12s ", number + 1, idcol.c_str(),
                         namecol.c_str(), pilotcol.c_str(), parentext.c_str(), notecol.c_str());
}

std::string sortedline(int number, const std::string& path, const std::string& id,
                       const std::string& name, const std::string& pilot, const std::string& note2,
                       int32_t value, const platform::HostNames& names) {
    // A file whose stamp cannot be read shows (and sorts as) all zeros.
    const platform::DosStamp stamp =
        platform::getstamp(path, names).value_or(platform::DosStamp{0, 0, 0, 0, 0, 0});
    const std::string namecol = fitcolumn(name, 14, false);
    const std::string pilotcol = fitcolumn(pilot, 16, true);
    const std::string notecol = fitcolumn(note2, 16, true);
    const std::string idcol = fitcolumn(id, 8, false);
    return text::cformat("%2d %-8s %-14s／%-16s／%-16s %02d%02d%02d%02d %5ld", number + 1,
                         idcol.c_str(), namecol.c_str(), pilotcol.c_str(), notecol.c_str(),
                         static_cast<int>(stamp.month), static_cast<int>(stamp.day),
                         static_cast<int>(stamp.hour), static_cast<int>(stamp.minute),
                         static_cast<long>(value));
}

}  // namespace tavro
