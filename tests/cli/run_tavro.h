// Runs the built program as a user would: in a directory, with arguments, a
// chosen environment and typed input; captures its console bytes and exit
// status.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tavro::test {

struct TavroRun {
    std::string out;  // everything printed on standard output, byte for byte
    std::string err;  // standard error: the "tavro: " lines
    int status = -1;  // exit status as the shell sees it
};

// The environment holds only `env` (plus TZ=UTC unless given), so no variable
// of the test machine changes what the program does.
TavroRun runtavro(const std::string& dir, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env = {}, const std::string& input = "");

// The environment runtavro gives the program, as NAME=value texts: `env`,
// TZ=UTC unless given, and the sanitizer settings of the test run.
std::vector<std::string> tavroenvironment(const std::map<std::string, std::string>& env);

// A folder of the source tree as the build names it (TAVRO_SAMPLES,
// TAVRO_MAIL_FIXTURES), as this host's tests reach it.
std::string treepath(const char* named);
// The sample tournament's folder (samples/ of the source tree).
inline std::string samplesdir() { return treepath(TAVRO_SAMPLES); }

// In a forked child: enters `dir` and becomes the program with `args` and
// the environment `envtext`. Ends the child with status 127 when it cannot.
[[noreturn]] void exectavro(const std::string& dir, const std::vector<std::string>& args,
                            std::vector<std::string>& envtext);

}  // namespace tavro::test
