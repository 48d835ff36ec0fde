// Every input a fuzz target once found failing, and every seed of the fuzz
// corpus, replayed through the reader's driver, whose own checks compare
// the reader's result with a plain reading of the input. Under the
// sanitizer build a read past a buffer or an undefined operation on any of
// them fails the run too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/drivers.h"
#include "platform/exit.h"

namespace {

namespace fs = std::filesystem;

struct Input {
    std::string target;
    fs::path file;
};

void PrintTo(const Input& in, std::ostream* os) { *os << in.file; }

std::vector<Input> inputs() {
    std::vector<Input> all;
    for (const char* root : {TAVRO_FUZZ_CASES, TAVRO_FUZZ_SEEDS}) {
        if (!fs::is_directory(root)) continue;
        for (const auto& dir : fs::directory_iterator(root)) {
            if (!dir.is_directory()) continue;
            for (const auto& f : fs::directory_iterator(dir.path()))
                if (f.is_regular_file()) all.push_back({dir.path().filename().string(), f.path()});
        }
    }
    std::sort(all.begin(), all.end(), [](const Input& a, const Input& b) { return a.file < b.file; });
    return all;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Replay : public testing::TestWithParam<Input> {};

TEST_P(Replay, ReaderTakesTheInput) {
    const Input& in = GetParam();
    const tavro::fuzz::Driver* driver = tavro::fuzz::finddriver(in.target);
    ASSERT_NE(driver, nullptr) << in.file << " lies in a folder that names no fuzz driver";
    std::string bytes = slurp(in.file);
    // A driver passes on the program's defined exits; a result its checks
    // reject, or anything else that escapes it, is a fault.
    try {
        driver->drive(bytes);
    } catch (const tavro::fuzz::BrokenResult& e) {
        ADD_FAILURE() << in.file << ": broken result: " << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << in.file << ": " << e.what();
    }
}

std::string casename(const testing::TestParamInfo<Input>& info) {
    std::string name = info.param.file.parent_path().parent_path().filename().string() + "_" +
                       info.param.target + "_" + info.param.file.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, Replay, testing::ValuesIn(inputs()), casename);

// Kept even while it holds no case (its README keeps it): without it the
// replay would have nothing of its own to replay, and pass.
TEST(Replay, CaseFolderIsThere) { EXPECT_TRUE(fs::is_directory(TAVRO_FUZZ_CASES)) << TAVRO_FUZZ_CASES; }

TEST(Replay, EveryTargetHasSeeds) {
    for (const tavro::fuzz::Driver& d : tavro::fuzz::drivers()) {
        fs::path seeds = fs::path(TAVRO_FUZZ_SEEDS) / std::string(d.name);
        EXPECT_TRUE(fs::is_directory(seeds) && !fs::is_empty(seeds)) << d.name << " has no seed corpus";
    }
}

}  // namespace
