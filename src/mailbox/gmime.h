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

// The library initialised (GMime counts its users, so readers may nest) and
// the parser options every message is read with: 8-bit header text that
// carries no RFC 2047 words is tried as UTF-8, then as Shift-JIS.
class Gmime {
public:
    Gmime();
    ~Gmime();
    Gmime(const Gmime&) = delete;
    Gmime& operator=(const Gmime&) = delete;

    GMimeParserOptions* options() const { return options_; }

private:
    GMimeParserOptions* options_;
};

}  // namespace tavro::mailbox
