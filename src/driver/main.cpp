#include "driver/program.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "platform/memory.h"

int main(int argc, char** argv) {
    tavro::platform::largeblocksapart();
    tavro::platform::StdConsole con;
    int status = tavro::runprogram(con, std::vector<std::string>(argv + 1, argv + argc));
    return tavro::platform::shellstatus(status);
}
