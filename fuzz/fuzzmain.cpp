// One libFuzzer target: the driver named by TAVRO_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "drivers/drivers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The look-up runs once, on the first input; later inputs reuse the driver it found.
    static const tavro::fuzz::Driver* driver = [] {
        const tavro::fuzz::Driver* d = tavro::fuzz::finddriver(TAVRO_FUZZ_TARGET);
        if (!d) {
            std::fprintf(stderr, "no fuzz driver named %s\n", TAVRO_FUZZ_TARGET);
            std::abort();
        }
        return d;
    }();
    try {
        // The view carries its length, so zero bytes inside an input reach the driver.
        driver->drive({reinterpret_cast<const char*>(data), size});
    } catch (const tavro::fuzz::BrokenResult& e) {
        std::fprintf(stderr, "fuzz driver: broken result: %s\n", e.what());
        // Aborting makes libFuzzer report the current input as a crash.
        std::abort();
    }
    return 0;
}
