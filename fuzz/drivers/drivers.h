// The fuzz drivers: each hands one input to one of the program's readers the
// way the program itself meets such a file, so that the fuzz targets and the
// regression test over the inputs they once found failing run the same code.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::fuzz {

using Drive = void (*)(std::string_view input);

struct Driver {
    std::string_view name;  // the fuzz target's name and its corpus folder
    Drive drive;
};

const std::vector<Driver>& drivers();
const Driver* finddriver(std::string_view name);

// A scratch directory of this process, removed at its end, for readers that
// take a file name: `put` writes the input there under `name` and returns the
// file's path.
std::string put(std::string_view name, std::string_view input);
std::string scratchdir();

// What a reader broke of what its result promises. The fuzz target ends on
// it, so that the fuzzer keeps the input like that of a crash; the
// regression test counts it as the failure of the input's case.
struct BrokenResult : std::logic_error {
    using std::logic_error::logic_error;
};

// Throws BrokenResult(what) unless `holds`.
void require(bool holds, const char* what);

}  // namespace tavro::fuzz
