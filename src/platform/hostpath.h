// The mapping of DOS paths onto the host file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/hostnames.h"

namespace tavro::platform {

// Every single-byte "\" (never a trail byte) becomes "/"; a leading drive
// "X:" is dropped (the host has one tree); each component that does not exist
// under its exact name is looked up case-insensitively in its directory, as
// DOS would find it. A component found nowhere keeps its spelling, so new
// files get the name the program built. Each component is spelt as `names`
// spells it on the host, and compared with the entries of its directory as
// the program spells them.
std::string hostpath(std::string_view dospath, const HostNames& names);

// hostpath's answer, or nothing when its look-ups showed that no spelling of
// the last component is there: the caller that only wants an existing file
// need not ask the file system again. Exact::tried: the caller has just
// found nothing at exactpath, which need not be tried again.
enum class Exact { untried, tried };
std::optional<std::string> findpath(std::string_view dospath, const HostNames& names, Exact exact);

// What hostpath gives when every component exists under its exact name,
// without looking anything up. Opening this first and mapping the path only
// when that fails finds the same file with one look-up fewer.
std::string exactpath(std::string_view dospath, const HostNames& names);

}  // namespace tavro::platform
