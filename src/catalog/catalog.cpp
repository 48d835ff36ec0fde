/*
 * Cuts a catalogue's text into fixed-length records and builds the index its name rule needs, so
 * that a part is found without going through the records one by one. The layout table gives the
 * record length and the rule, splitrecords makes the pieces, and the Catalog constructor fills
 * either sorted_ and heads_ for prefix lookups or first_ for exact names. The AK-side name
 * functions shape a name as the catalogue-side ones do, so a change to one side needs the same
 * change on the other.
 */
#include "catalog/catalog.h"

#include <algorithm>
#include <array>

#include "text/number.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// The rows stand in the order of CatalogKind, because cataloglayout indexes them by the enum's
// value.
constexpr std::array<CatalogLayout, kCatalogKinds> kLayouts{{
    {"COMP.CAT", 25, false, NameRule::prefix},
    {"MD.CAT", 29, false, NameRule::unit},
    {"ARMER.CAT", 26, true, NameRule::prefix},
    {"ENGIN.CAT", 21, false, NameRule::engine},
    {"ESC.CAT", 28, false, NameRule::prefix},
    {"MF.CAT", 39, false, NameRule::frame},
    {"MOVER.CAT", 39, false, NameRule::prefix},
    {"SEN.CAT", 35, false, NameRule::prefix},
    {"TURBO.CAT", 23, false, NameRule::prefix},
}};

// substr stops at the record's end, so a record shorter than the name compares unequal instead of
// reading too far.
bool startswith(std::string_view record, std::string_view name) {
    return record.substr(0, name.size()) == name;
}

// The first eight bytes as one number, the first byte highest, missing
// bytes 0: numbers in the order of the texts.
uint64_t head(std::string_view text) {
    uint64_t h = 0;
    // The bytes go in as unsigned, so that a Shift-JIS byte above 0x7F does not spread its sign
    // over the others. "AB" gives 0x4142000000000000.
    for (std::size_t k = 0; k < 8; ++k) h = h << 8 | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    return h;
}

}  // namespace

const CatalogLayout& cataloglayout(CatalogKind kind) { return kLayouts[static_cast<std::size_t>(kind)]; }

// reclen must not be 0, since it is both divisor and step. With reclen 25 a text of 60 bytes is
// cut into 25, 25 and 10 bytes, and the last piece is dropped unless shortlast is set.
std::vector<std::string> splitrecords(std::string_view text, std::size_t reclen, bool shortlast) {
    std::vector<std::string> records;
    records.reserve(text.size() / reclen + 1);
    for (std::size_t pos = 0; pos < text.size(); pos += reclen) {
        std::string_view piece = text.substr(pos, reclen);
        if (piece.size() < reclen && !shortlast) break;
        records.emplace_back(piece);
    }
    return records;
}

int16_t recordnumber(std::string_view record, std::size_t pos, std::size_t width) {
    // substr throws for a position past the end, so a field that a short last record lacks is
    // answered here.
    if (pos >= record.size()) return 0;
    std::string_view field = record.substr(pos, width == 0 ? std::string_view::npos : width);
    return text::low16(text::readnumber(field));
}

std::string unitname(std::string_view record) {
    std::string name;
    // At most nine units are taken, the 18 bytes in front of the MD figures.
    for (std::size_t i = 0; i < 18 && i < record.size(); i += 2) {
        std::string_view unit = record.substr(i, 2);
        if (unit[0] == ' ' || unit == "　") break;
        name.append(unit);
    }
    return name;
}

// Blanks at the end of the field stay in the name, and they count when firstnamed compares it.
std::string enginename(std::string_view record) {
    std::string_view field = record.substr(0, 10);
    if (!field.empty() && field[0] == ' ') field.remove_prefix(std::min<std::size_t>(2, field.size()));
    return std::string(field);
}

std::string framename(std::string_view record) {
    std::size_t end = 0;
    // The test on end + 1 keeps a character's second byte inside the record, and the run ends
    // after eight characters at most.
    while (end + 1 < record.size() && end < 16 && text::isleadbyte(static_cast<unsigned char>(record[end]))) {
        end += 2;
    }
    return std::string(record.substr(0, end));
}

std::string akenginename(std::string_view name) {
    // A name that is only a blank or two leaves nothing to compare.
    if (!name.empty() && name[0] == ' ') name.remove_prefix(std::min<std::size_t>(2, name.size()));
    return std::string(name);
}

FrameLookup akframename(std::string_view frame) {
    FrameLookup lookup;
    std::size_t end = 0;
    // Steps of two stay on unit boundaries, so the second byte of a character is not taken for a
    // blank. "ＡＢ／ＭＣ" gives the name "ＡＢ" with variant set.
    for (; end < frame.size(); end += 2) {
        if (frame[end] == ' ') break;
        if (frame.substr(end, 2) == "／") {
            lookup.variant = true;
            break;
        }
    }
    // In a frame name of odd length the last step overshoots: 5 bytes leave end at 6.
    lookup.name = frame.substr(0, std::min(end, frame.size()));
    return lookup;
}

Catalog::Catalog(std::vector<std::string> records, NameRule rule) : records_(std::move(records)) {
    if (rule == NameRule::prefix) {
        sorted_.resize(records_.size());
        for (std::size_t i = 0; i < sorted_.size(); ++i) sorted_[i] = static_cast<uint32_t>(i);
        // Strings compare by unsigned bytes, the same order head gives, so heads_ comes out
        // ascending as the binary searches need.
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [this](uint32_t a, uint32_t b) { return records_[a] < records_[b]; });
        // heads_[k] belongs to records_[sorted_[k]]; the two vectors must stay in step.
        heads_.reserve(sorted_.size());
        for (uint32_t i : sorted_) heads_.push_back(head(records_[i]));
        return;
    }
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const std::string& r = records_[i];
        std::string name = rule == NameRule::unit ? unitname(r) : rule == NameRule::engine ? enginename(r) : framename(r);
        first_.try_emplace(std::move(name), i);  // keeps the first record of each name
    }
}

// The result is a half-open range of positions in sorted_, not of record numbers.
std::pair<std::size_t, std::size_t> Catalog::prefixrange(std::string_view name) const {
    // Records that start with `name` sort together. Their first eight bytes
    // find them as numbers: a name of fewer bytes leaves any bytes after
    // it, one of eight or more fixes all eight.
    const uint64_t h = head(name);
    std::size_t lo = 0, hi = heads_.size();
    if (name.size() < 8) {
        // For "AB" the low 48 bits are free, so the range runs from 0x4142000000000000 to
        // 0x4142FFFFFFFFFFFF. An empty name would shift by 64 bits, which is undefined, so it gets
        // all ones directly and matches every record.
        const uint64_t any = name.empty() ? ~uint64_t{0} : (uint64_t{1} << (8 * (8 - name.size()))) - 1;
        lo = static_cast<std::size_t>(std::lower_bound(heads_.begin(), heads_.end(), h) - heads_.begin());
        hi = static_cast<std::size_t>(std::upper_bound(heads_.begin(), heads_.end(), h | any) - heads_.begin());
        return {lo, hi};
    }
    auto [first, last] = std::equal_range(heads_.begin(), heads_.end(), h);
    auto from = sorted_.begin() + (first - heads_.begin());
    auto to = sorted_.begin() + (last - heads_.begin());
    // Among those that share the eight bytes, from the first that is not
    // less than the name, as long as they start with it.
    auto begin = std::lower_bound(from, to, name,
                                  [this](uint32_t i, std::string_view n) { return std::string_view(records_[i]) < n; });
    // From begin on, the records that start with the name come before those that do not, which is
    // what partition_point requires.
    auto end = std::partition_point(begin, to, [&](uint32_t i) { return startswith(records_[i], name); });
    return {static_cast<std::size_t>(begin - sorted_.begin()), static_cast<std::size_t>(end - sorted_.begin())};
}

std::vector<std::size_t> Catalog::prefixmatches(std::string_view name) const {
    auto [begin, end] = prefixrange(name);
    std::vector<std::size_t> found(sorted_.begin() + static_cast<std::ptrdiff_t>(begin),
                                   sorted_.begin() + static_cast<std::ptrdiff_t>(end));
    // The range is in byte order; sorting the indices restores file order.
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::size_t> Catalog::firstprefix(std::string_view name) const {
    auto [begin, end] = prefixrange(name);
    if (begin == end) return std::nullopt;
    // The lowest index is the earliest record in the file, found without sorting the whole range.
    return *std::min_element(sorted_.begin() + static_cast<std::ptrdiff_t>(begin),
                             sorted_.begin() + static_cast<std::ptrdiff_t>(end));
}

// The whole name must be equal. Under the prefix rule first_ is empty and nothing is found.
std::optional<std::size_t> Catalog::firstnamed(const std::string& name) const {
    auto it = first_.find(name);
    if (it == first_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tavro
