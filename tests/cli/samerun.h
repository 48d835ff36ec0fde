// What a run on many threads must give again of the run on one: every byte
// on standard output and standard error, and the status.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "cli/run_tavro.h"

namespace tavro::test {

inline void expectsamerun(const TavroRun& many, const TavroRun& one, std::string_view threads) {
    EXPECT_EQ(many.out, one.out) << "TAVRO_THREADS=" << threads;
    EXPECT_EQ(many.err, one.err) << "TAVRO_THREADS=" << threads;
    EXPECT_EQ(many.status, one.status) << "TAVRO_THREADS=" << threads;
}

}  // namespace tavro::test
