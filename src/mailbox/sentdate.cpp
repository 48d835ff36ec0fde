/*
 * Finds a message's time by trying the Date field, then the Received field, then the mbox marker
 * line. Each source ends in fromfields(), which takes the calendar fields and the Unix time from
 * one local GDateTime. A source whose year is turned down there counts as missing, so the next is
 * tried.
 */
#include "mailbox/sentdate.h"

#include <cstring>

namespace tavro::mailbox {

namespace {

std::optional<SentDate> fromfields(GDateTime* local) {
    SentDate d;
    d.local.year = g_date_time_get_year(local);
    // Judged in local time: 20:00 UTC on 31 December 1979 is already 1980 at +0900 and passes.
    if (d.local.year < 1980 || d.local.year > 2079) return std::nullopt;
    d.local.month = g_date_time_get_month(local);
    d.local.day = g_date_time_get_day_of_month(local);
    d.local.hour = g_date_time_get_hour(local);
    d.local.minute = g_date_time_get_minute(local);
    d.unixtime = g_date_time_to_unix(local);
    return d;
}

std::optional<SentDate> inlocaltime(GDateTime* date) {
    if (!date) return std::nullopt;
    Date local(g_date_time_to_local(date));
    return local ? fromfields(local.get()) : std::nullopt;
}

// "... ; Sun, 01 Nov 2026 21:40:00 +0900": the date after the last ";".
std::optional<SentDate> received(GMimeMessage* message) {
    const char* value = g_mime_object_get_header(GMIME_OBJECT(message), "Received");
    // The last one, as a comment earlier in the field may hold a semicolon too.
    const char* semicolon = value ? std::strrchr(value, ';') : nullptr;
    if (!semicolon) return std::nullopt;
    Date date(g_mime_utils_header_decode_date(semicolon + 1));
    return inlocaltime(date.get());
}

// "From sender Sun Nov  1 21:40:00 2026": the date after the sender, its
// fields taken as they stand.
std::optional<SentDate> fromline(const char* marker) {
    if (!marker || std::strncmp(marker, "From ", 5) != 0) return std::nullopt;
    const char* sender = marker + 5;
    while (*sender == ' ') ++sender;
    const char* rest = std::strchr(sender, ' ');
    if (!rest) return std::nullopt;
    Date stated(g_mime_utils_header_decode_date(rest));
    if (!stated) return std::nullopt;
    // Rebuilt from its fields, not converted: 21:40 stays 21:40, where a change from UTC to +0900
    // would make it 06:40 the next day.
    Date local(g_date_time_new_local(g_date_time_get_year(stated.get()), g_date_time_get_month(stated.get()),
                                     g_date_time_get_day_of_month(stated.get()), g_date_time_get_hour(stated.get()),
                                     g_date_time_get_minute(stated.get()), g_date_time_get_second(stated.get())));
    return local ? fromfields(local.get()) : std::nullopt;
}

}  // namespace

std::optional<SentDate> sentdate(GMimeMessage* message, const char* marker) {
    if (std::optional<SentDate> d = inlocaltime(g_mime_message_get_date(message))) return d;
    if (std::optional<SentDate> d = received(message)) return d;
    return fromline(marker);
}

}  // namespace tavro::mailbox
