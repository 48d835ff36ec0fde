// EUC-JP as mail from Windows systems holds it (the vendor rows of CP932
// included: the NEC row 13, the NEC-selected and IBM extensions), turned
// into CP932 by one table on every system, so that a text converts to the
// same bytes whatever the host's converter makes of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro::text {

// `euc` in CP932: ASCII as it is, the half-width katakana of code set 2 as
// their single bytes, code sets 1 and 3 by the table. Nothing when a byte
// is no EUC-JP or a code names no character CP932 holds; `bad` is then its
// offset.
std::optional<std::string> eucmstocp932(std::string_view euc, std::size_t* bad = nullptr);

}  // namespace tavro::text
