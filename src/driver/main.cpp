#include "driver/program.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "platform/interrupt.h"
#include "platform/host.h"
#include "platform/memory.h"

int main(int argc, char** argv) {
    tavro::platform::catchinterrupts();
    tavro::platform::largeblocksapart();
    tavro::platform::StdConsole con;
    int status = tavro::runprogram(con, tavro::platform::arguments(argc, argv));
    return tavro::platform::shellstatus(status);
}
