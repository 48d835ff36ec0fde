#include "drivers/drivers.h"

#include <cstdio>
#include <cstdlib>

namespace tavro::fuzz {

void driveakfile(std::string_view input);
void drivedeffile(std::string_view input);

const std::vector<Driver>& drivers() {
    static const std::vector<Driver> all{
        {"akfile", driveakfile},
        {"deffile", drivedeffile},
    };
    return all;
}

const Driver* finddriver(std::string_view name) {
    for (const Driver& d : drivers())
        if (d.name == name) return &d;
    return nullptr;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz driver: broken result: %s\n", what);
    std::abort();
}

}  // namespace tavro::fuzz
