// GMime, the MIME library the mailbox reader parses with: its objects held
// by owning pointers, and the library set up for as long as a reader needs.
#pragma once

#include <gmime/gmime.h>

#include <memory>

namespace tavro::mailbox {

struct Unref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
// A GObject the reader owns.
template <class T>
using Ref = std::unique_ptr<T, Unref>;

struct GFree {
    void operator()(gpointer p) const { g_free(p); }
};
using GText = std::unique_ptr<char, GFree>;

struct DateUnref {
    void operator()(GDateTime* date) const {
        if (date) g_date_time_unref(date);
    }
};
using Date = std::unique_ptr<GDateTime, DateUnref>;

struct ZoneUnref {
    void operator()(GTimeZone* zone) const {
        if (zone) g_time_zone_unref(zone);
    }
};
using Zone = std::unique_ptr<GTimeZone, ZoneUnref>;

// GMime set up, on the first call. GMime's state is the process's: it is
// set up once and kept, as its shutdown does not give back all that its
// set-up takes.
void gmimeready();

// The parser options every message is read with: 8-bit header text that
// carries no RFC 2047 words is tried as UTF-8, then as Shift-JIS.
GMimeParserOptions* parseroptions();

}  // namespace tavro::mailbox
