/*
 * Each source of a date takes the same path: its text is parsed into a GLib date, brought into the
 * host's zone and handed to fromfields, which refuses years out of range. An empty result at any
 * step makes sentdate try the next source, so a Date field that parses but says 1970 is passed
 * over like a missing one. The two header fields are converted as instants, while the "From " line
 * keeps its clock time.
 */
#include "mailbox/sentdate.h"

#include <cstring>
#include <string>

namespace tavro::mailbox {

namespace {

std::optional<SentDate> fromfields(GDateTime* local) {
    SentDate d;
    const int year = g_date_time_get_year(local);
    if (year < 1980 || year > 2079) return std::nullopt;
    // Kept as an offset from 1980, so 2026 becomes 46 and 2079 becomes 99; the check above keeps
    // an earlier year from wrapping in the unsigned field.
    d.local.year = static_cast<uint16_t>(year - 1980);
    d.local.month = static_cast<uint16_t>(g_date_time_get_month(local));
    d.local.day = static_cast<uint16_t>(g_date_time_get_day_of_month(local));
    d.local.hour = static_cast<uint16_t>(g_date_time_get_hour(local));
    d.local.minute = static_cast<uint16_t>(g_date_time_get_minute(local));
    d.unixtime = g_date_time_to_unix(local);
    return d;
}

// A date as RFC 5322 writes it, its zone named or numbered. GMime knows the
// obsolete names of the US zones; Japanese mailers wrote JST for years, and
// a military letter says nothing sure (RFC 5322 takes it as -0000).
Date decodedate(const char* value) {
    if (!value) return nullptr;
    std::string text(value);
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (end != std::string::npos && text[end] == ')') {  // "+0900 (JST)": a comment after the zone
        std::size_t open = text.rfind('(', end);
        // For "+0900 (JST)" the end moves back to the last 0 of +0900. With no opening
        // parenthesis, or one at the very start, there is no zone to look at and the text is
        // parsed unchanged; the test for 0 also keeps open - 1 from wrapping.
        end = open == std::string::npos || open == 0 ? std::string::npos : text.find_last_not_of(" \t", open - 1);
    }
    if (end != std::string::npos) {
        // Where no blank is found, npos + 1 wraps to 0 and the whole text is taken as the zone.
        const std::size_t start = text.find_last_of(" \t", end) + 1;
        const std::string zone = text.substr(start, end + 1 - start);
        const bool letter = zone.size() == 1 && g_ascii_isalpha(zone[0]);
        if (g_ascii_strcasecmp(zone.c_str(), "JST") == 0) {
            text.replace(start, zone.size(), "+0900");
        } else if (letter) {
            text.replace(start, zone.size(), "-0000");
        }
    }
    return Date(g_mime_utils_header_decode_date(text.c_str()));
}

std::optional<SentDate> inlocaltime(GDateTime* date, const LocalZone& zone) {
    if (!date) return std::nullopt;
    Date local(g_date_time_to_timezone(date, zone.get()));
    return local ? fromfields(local.get()) : std::nullopt;
}

// "... ; Sun, 01 Nov 2026 21:40:00 +0900": the date after the last ";".
std::optional<SentDate> received(GMimeMessage* message, const LocalZone& zone) {
    const char* value = g_mime_object_get_header(GMIME_OBJECT(message), "Received");
    const char* semicolon = value ? std::strrchr(value, ';') : nullptr;
    if (!semicolon) return std::nullopt;
    return inlocaltime(decodedate(semicolon + 1).get(), zone);
}

// "From sender Sun Nov  1 21:40:00 2026": the date after the sender, its
// fields taken as they stand.
std::optional<SentDate> fromline(const char* marker, const LocalZone& zone) {
    if (!marker || std::strncmp(marker, "From ", 5) != 0) return std::nullopt;
    const char* sender = marker + 5;
    while (*sender == ' ') ++sender;
    const char* rest = std::strchr(sender, ' ');
    if (!rest) return std::nullopt;
    Date stated(g_mime_utils_header_decode_date(rest));
    if (!stated) return std::nullopt;
    // Rebuilt from its fields, not converted: 21:40 stays 21:40. Converted from UTC on a host at
    // +0900, it would become 06:40 of the next day.
    Date local(g_date_time_new(zone.get(), g_date_time_get_year(stated.get()), g_date_time_get_month(stated.get()),
                                     g_date_time_get_day_of_month(stated.get()), g_date_time_get_hour(stated.get()),
                                     g_date_time_get_minute(stated.get()), g_date_time_get_second(stated.get())));
    return local ? fromfields(local.get()) : std::nullopt;
}

}  // namespace

std::optional<SentDate> sentdate(GMimeMessage* message, const char* marker, const LocalZone& zone) {
    if (std::optional<SentDate> d =
            inlocaltime(decodedate(g_mime_object_get_header(GMIME_OBJECT(message), "Date")).get(), zone))
        return d;
    if (std::optional<SentDate> d = received(message, zone)) return d;
    return fromline(marker, zone);
}

}  // namespace tavro::mailbox
