// The checker page's way into the program: one run of tavro inside the
// browser, on the files the page has put in the in-memory file system.
//
// The page calls tavro_web_run with the run's arguments (UTF-8, each
// ended by a NUL byte) and reads back what the run left: its console
// bytes in /run/console.out, its standard error in /run/console.err, and the
// list file and error report it wrote in the current directory. Nothing of
// the checks is here: the run is the program's own, from its command line on.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/program.h"
#include "platform/console.h"
#include "platform/exit.h"

namespace {

std::vector<std::string> splitargs(const char* block, int size) {
    std::vector<std::string> args;
    std::string arg;
    for (int i = 0; i < size; ++i) {
        if (block[i] == '\0') {
            args.push_back(std::move(arg));
            arg.clear();
        } else {
            arg += block[i];
        }
    }
    return args;
}

// Written with the C library alone: the run has ended, and what it left is
// all the page wants.
void keep(const char* path, const std::string& bytes) {
    if (std::FILE* f = std::fopen(path, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int tavro_web_run(const char* block, int size) {
    // The page never types: a prompt would read the end of input. Names
    // are UTF-8, as JavaScript hands them to the file system; the arguments
    // come in UTF-8 too and are read as on any UTF-8 system.
    tavro::platform::BufferConsole con;
    con.usenames(tavro::platform::HostNames::utf8());
    const int status = tavro::runprogram(con, splitargs(block, size));
    keep("/run/console.out", con.output());
    keep("/run/console.err", con.errors());
    return tavro::platform::shellstatus(status);
}
