#include "drivers/drivers.h"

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

}  // namespace tavro::fuzz
