// A parts catalogue as the checks see it: fixed-length records in file order,
// with the lookups the name rules need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavro {

// How a check finds a part's record.
enum class NameRule : uint8_t {
    prefix,  // the record starts with the AK's name
    unit,    // MD: the name of two-byte units up to the first blank unit
    engine,  // bytes 0-9, or 2-9 behind a leading blank
    frame,   // the run of double-byte characters at the start
};

enum class CatalogKind : uint8_t { comp, md, armer, engin, esc, mf, mover, sen, turbo };
constexpr std::size_t kCatalogKinds = 9;

struct CatalogLayout {
    const char* filename;
    std::size_t reclen;  // bytes after carriage returns are dropped
    bool shortlast;      // a last record shorter than reclen is examined too
    NameRule rule;
};

const CatalogLayout& cataloglayout(CatalogKind kind);

// The records of a catalogue's text (read as DOS text): consecutive pieces of
// reclen bytes; a shorter last piece is kept only with `shortlast`.
std::vector<std::string> splitrecords(std::string_view text, std::size_t reclen, bool shortlast);

// The number that starts at `pos`, read from at most `width` bytes (0: up to
// the record's end), kept to 16 bits. Bytes the record lacks read as nothing.
int16_t recordnumber(std::string_view record, std::size_t pos, std::size_t width = 0);

// Catalogue-side names.
std::string unitname(std::string_view record);
std::string enginename(std::string_view record);
std::string framename(std::string_view record);

// AK-side names.
// The AK's engine name from its third byte on when it starts with a blank.
std::string akenginename(std::string_view name);

struct FrameLookup {
    std::string name;      // the frame name up to a blank unit or "／"
    bool variant = false;  // "／" was met: the ／ＭＣ variant of the frame
};
FrameLookup akframename(std::string_view frame);

class Catalog {
public:
    Catalog(std::vector<std::string> records, NameRule rule);

    const std::string& record(std::size_t i) const { return records_[i]; }
    std::size_t size() const { return records_.size(); }

    // Prefix rule: every record whose first name.size() bytes are `name`,
    // in file order.
    std::vector<std::size_t> prefixmatches(std::string_view name) const;
    // Prefix rule: the first such record.
    std::optional<std::size_t> firstprefix(std::string_view name) const;
    // Unit, engine and frame rules: the first record whose name equals `name`.
    std::optional<std::size_t> firstnamed(const std::string& name) const;

private:
    // The sorted range of records that start with `name`.
    std::pair<std::size_t, std::size_t> prefixrange(std::string_view name) const;

    std::vector<std::string> records_;
    std::vector<uint32_t> sorted_;                        // prefix rule: indices in byte order
    std::vector<uint64_t> heads_;                         // their first eight bytes as numbers
    std::unordered_map<std::string, std::size_t> first_;  // other rules: name -> first record
};

}  // namespace tavro
