/*
 * Keeps the table that ties each fuzz target's name to its driver function, and the check through
 * which drivers report a broken result. A caller walks drivers() or picks one entry with
 * finddriver, then passes the input to the entry's function.
 */
#include "drivers/drivers.h"

namespace tavro::fuzz {

// The shared header does not declare the drivers, so a new one needs both a declaration here and a
// row in the table below.
void driveakfile(std::string_view input);
void drivedeffile(std::string_view input);
void drivecomp(std::string_view input);
void drivemd(std::string_view input);
void drivearmer(std::string_view input);
void driveengin(std::string_view input);
void driveesc(std::string_view input);
void drivemf(std::string_view input);
void drivemover(std::string_view input);
void drivesen(std::string_view input);
void driveturbo(std::string_view input);
void drivewepon(std::string_view input);
void drivewver(std::string_view input);
void driverepair(std::string_view input);
void drivemail(std::string_view input);
void driveselect(std::string_view input);
void drivegamelog(std::string_view input);
void drivemailbox(std::string_view input);

const std::vector<Driver>& drivers() {
    // Built on the first call and constant afterwards, so the pointers finddriver returns into it
    // stay valid.
    static const std::vector<Driver> all{
        {"akfile", driveakfile},
        {"deffile", drivedeffile},
        {"catalog_comp", drivecomp},
        {"catalog_md", drivemd},
        {"catalog_armer", drivearmer},
        {"catalog_engin", driveengin},
        {"catalog_esc", driveesc},
        {"catalog_mf", drivemf},
        {"catalog_mover", drivemover},
        {"catalog_sen", drivesen},
        {"catalog_turbo", driveturbo},
        {"wepon", drivewepon},
        {"wver", drivewver},
        {"repair", driverepair},
        {"mail", drivemail},
        {"select", driveselect},
        {"gamelog", drivegamelog},
        {"mailbox", drivemailbox},
    };
    return all;
}

const Driver* finddriver(std::string_view name) {
    for (const Driver& d : drivers())
        if (d.name == name) return &d;
    // An unknown name gives null, which the caller must test before using the driver.
    return nullptr;
}

void require(bool holds, const char* what) {
    if (!holds) throw BrokenResult(what);
}

}  // namespace tavro::fuzz
