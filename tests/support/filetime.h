// Test helpers for files' modification times. The program reads and writes
// stamps in the host's local time; the test programs run with TZ=UTC, and a
// test that needs another zone sets its own.
#pragma once

#include <ctime>
#include <string>

namespace tavro::test {

// The host time of a local date and time, as the system reckons it.
std::time_t hosttime(int year, int month, int day, int hour, int minute, int second = 0);

// Sets a file's modification time; a failed call fails the test.
void setmtime(const std::string& path, std::time_t t);
void setmtime(const std::string& path, int year, int month, int day, int hour, int minute, int second = 0);

}  // namespace tavro::test
