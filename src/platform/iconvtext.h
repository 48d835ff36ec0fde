// Texts through the system's character set conversion (iconv), for the
// console, host names and input files that are not Shift-JIS. The one place
// that opens a conversion: everything else holds an Iconv.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform {

// A conversion from the code `from` to the code `to`, open while the object
// lives; not ready() when the system lacks it.
class Iconv {
public:
    Iconv(const char* to, const char* from);
    ~Iconv();
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ready() const { return ready_; }
    // Runs over `in`, appending to `out`. Stops at the first byte it cannot
    // convert or at an unfinished sequence; returns how many bytes it used
    // and sets `err` to 0, EILSEQ or EINVAL.
    std::size_t run(std::string_view in, std::string& out, int& err);
    // Back to the initial state, as for a new text.
    void reset();

private:
    void* cd_;  // the system's handle
    bool ready_;
};

// `in` converted whole from the code `from` to the code `to`; nothing when
// some of it cannot be (then `bad`, when given, is the offset in `in` where
// the conversion stopped), or when the system lacks the conversion.
std::optional<std::string> convertwhole(const char* to, const char* from, std::string_view in,
                                        std::size_t* bad = nullptr);

}  // namespace tavro::platform
