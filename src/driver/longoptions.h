// The program's own long options: a word after "--" (--help, --version).
// Every single-dash option is the DOS program's and is left to readargs, so
// no command line of old changes its meaning.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_context.h"

namespace tavro {

struct LongOption {
    std::string_view name;  // without the "--"
    bool takesvalue;        // "--name VALUE" or "--name=VALUE"
    // Carries the option out; may end the program (--help does).
    void (*apply)(RunContext& ctx, const std::string& value);
    // What --help shows: the value's name and what the option does.
    std::string_view valuename = {};
    std::string_view about = {};
};

// The long options the program knows. A new one is a line of this table;
// --help lists them from it.
std::span<const LongOption> longoptions();

// The long option that `word` (a mistyped option without its dashes, and
// without "=value") most likely meant: one a typo or two away, or one that
// it begins. Nothing when none is that close.
std::optional<std::string_view> nearestlongoption(std::string_view word,
                                                  std::span<const LongOption> known = longoptions());

// Takes every known long option (and its value) out of `args`, from first
// to last, and carries it out. What is left, an unknown "--word" too, is read
// by readargs as it always was. A value that is missing (or empty after
// "=") ends the program with status -1 after an error.
void takelongoptions(RunContext& ctx, std::vector<std::string>& args,
                     std::span<const LongOption> known = longoptions());

}  // namespace tavro
