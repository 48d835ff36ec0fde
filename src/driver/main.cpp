#include <string>
#include <vector>

#include "driver/program.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "platform/host.h"
#include "platform/interrupt.h"
#include "platform/memory.h"
#include "platform/messages.h"

int main(int argc, char** argv) {
    tavro::platform::catchinterrupts();
    tavro::platform::largeblocksapart();
    // The language of the program's own messages, chosen before any thread
    // starts.
    tavro::platform::messagelanguage();
    tavro::platform::StdConsole con;
    std::vector<std::string> args = tavro::platform::arguments(argc, argv);
    // Started by a double click: the usage screen stays until it is read.
    const bool keepopen = args.empty() && tavro::platform::ownsconsolewindow();
    int status = tavro::runprogram(con, std::move(args));
    if (keepopen) {
        con.write("\n何かキーを押すと閉じます");
        con.getkey();
    }
    return tavro::platform::shellstatus(status);
}
