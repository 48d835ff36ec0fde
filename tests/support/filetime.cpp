/*
 * Turns local dates into host times and stamps files with them; the overload that takes a date
 * goes through hosttime() to the other one.
 */
#include "support/filetime.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/hostfs.h"

namespace tavro::test {

std::time_t hosttime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime() find out whether summer time holds on that date; 0 would claim that it does
    // not.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void setmtime(const std::string& path, std::time_t t) {
    std::error_code ec;
    const auto when = std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(t));
    std::filesystem::last_write_time(fspath(path), when, ec);
    // A failed assertion returns from this helper only, and the calling test runs on.
    ASSERT_FALSE(ec) << path << ": " << ec.message();
}

void setmtime(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
    setmtime(path, hosttime(year, month, day, hour, minute, second));
}

}  // namespace tavro::test
