// The fuzz drivers: each hands one input to one of the program's readers the
// way the program itself meets such a file, so that the fuzz targets and the
// regression test over the inputs they once found failing run the same code.
#pragma once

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

// Ends the process with a message when a reader broke what its result
// promises: the fuzzer keeps the input like that of a crash.
void require(bool holds, const char* what);

}  // namespace tavro::fuzz
