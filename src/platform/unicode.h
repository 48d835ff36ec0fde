// Shift-JIS (CP932) text to and from UTF-8 through the host's conversion,
// the characters on which hosts' tables disagree settled the same way on
// every system (text/cp932table.h).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform {

// Whether the system converts CP932 at all (a system without its tables
// converts nothing).
bool unicodeready();

// Each byte that is no character, each double-byte pair that names none and
// a lead byte without its trail byte become U+FFFD, as on a UTF-8 console.
std::string cp932toutf8(std::string_view cp932);

// The same for many texts one after the other (a report's), the host's
// conversion made once for them all. One thread's at a time.
class Utf8Texts {
public:
    Utf8Texts();
    ~Utf8Texts();
    Utf8Texts(const Utf8Texts&) = delete;
    Utf8Texts& operator=(const Utf8Texts&) = delete;
    std::string operator()(std::string_view cp932);

private:
    struct Host;
    std::unique_ptr<Host> host_;
};

// Each character that CP932 has no code for, and each byte that is not
// UTF-8, becomes "?", so the text keeps one place for each thing in it.
std::string utf8tocp932(std::string_view utf8);

// Whole texts, for names and input files: nothing when some of the text has
// no form in the other code. `bad`, when given, is then the offset in the
// UTF-8 where the conversion stopped.
std::optional<std::string> utf8tocp932whole(std::string_view utf8, std::size_t* bad = nullptr);
std::optional<std::string> cp932toutf8whole(std::string_view cp932);

// utf8tocp932whole for many texts one after the other (a mail's lines and
// headers), the host's conversion made once for them all: iconv loads its
// module when the first conversion opens and unloads it when the last one
// closes, which costs more than a line's conversion. One thread's at a time.
class Cp932Texts {
public:
    Cp932Texts();
    ~Cp932Texts();
    Cp932Texts(const Cp932Texts&) = delete;
    Cp932Texts& operator=(const Cp932Texts&) = delete;
    std::optional<std::string> whole(std::string_view utf8, std::size_t* bad = nullptr);

private:
    struct Host;
    std::unique_ptr<Host> host_;
};

}  // namespace tavro::platform
