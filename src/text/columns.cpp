/*
 * Appends fixed-width fields to the line in `out`, leaving what it already holds.
 */
#include "text/columns.h"

namespace tavro::text {

void putleft(std::string& out, std::string_view text, std::size_t width) {
    text = text.substr(0, text.find('\0'));
    out.append(text);
    if (text.size() < width) out.append(width - text.size(), ' ');
}

void putnumber(std::string& out, long value, std::size_t width, Fill fill) {
    const bool zeros = fill == Fill::zeros;
    // The magnitude unsigned, so that the most negative value has one too.
    unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    char digits[24];
    std::size_t n = 0;
    // Runs at least once, so 0 still gives a digit; the digits come out lowest first and are
    // copied back to front.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const std::size_t size = n + (value < 0 ? 1 : 0);
    const std::size_t pad = size < width ? width - size : 0;
    // For -5 in width 4, size is 2 and pad 2: blanks go before the sign, zeros after it ("-005").
    if (!zeros) out.append(pad, ' ');
    if (value < 0) out += '-';
    if (zeros) out.append(pad, '0');
    while (n > 0) out += digits[--n];
}

}  // namespace tavro::text
