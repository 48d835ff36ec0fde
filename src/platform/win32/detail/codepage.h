// Shift-JIS (CP932) to and from UTF-16, the Windows API's own text. Every
// call names code page 932: the ANSI code page is Shift-JIS only on some
// machines, and a path converted through another one could split at the
// 0x5C trail byte of a double-byte character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform::win32 {

// What is no character becomes U+FFFD, as unicode.h says. With `held`, a
// lead byte that ends the text is kept there and completed by the next
// call, which takes the held byte first; without, it becomes U+FFFD too.
std::wstring towide(std::string_view bytes, std::string* held = nullptr);

// The same when every byte belongs to a character; nothing otherwise.
std::optional<std::wstring> towideexact(std::string_view bytes);

// Nothing when a character has no code in CP932 (no "best fit" guesses).
std::optional<std::string> fromwide(std::wstring_view wide);
// The same with "?" for each character that has no code.
std::string fromwidelossy(std::wstring_view wide);

// A host path kept in a std::string where a shared header holds one: UTF-8,
// which holds every name the system can give (CP932 does not).
std::string hostutf8(std::wstring_view wide);
std::wstring fromhostutf8(std::string_view utf8);

}  // namespace tavro::platform::win32
