// The date of a mail as its header or the capture's header line names it:
// a minute in local time, no seconds. The file stamps count their years
// from 1980 too, so that a mail's date and a file's stamp compare field by
// field.
#pragma once

#include <cstdint>

namespace tavro::mailbox {

struct MailDate {
    uint16_t year = 0;  // years since 1980; a mail names 1980 to 2079
    uint16_t month = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
};

}  // namespace tavro::mailbox
