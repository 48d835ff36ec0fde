/*
 * Gives a test its own new directory and removes it with all its contents when the object goes; it
 * can also make it the current directory for that time.
 */
#include "support/tempdir.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "support/hostfs.h"

namespace tavro::test {

namespace {

// A directory of a new random name; creating it fails when the name is taken.
std::filesystem::path makeunique(const std::filesystem::path& parent) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        std::string name = "tavro-test-";
        for (int i = 0; i < 8; ++i) name += kDigits[random() % 36];
        std::filesystem::path dir = parent / name;
        // False means the name is taken and another is tried; other errors throw at once.
        if (std::filesystem::create_directory(dir)) return dir;
    }
    throw std::runtime_error("no new scratch directory");
}

}  // namespace

TempDir::TempDir(bool enter) {
    path_ = fromfspath(makeunique(std::filesystem::temp_directory_path()));
    if (enter) {
        previous_ = fromfspath(std::filesystem::current_path());
        std::filesystem::current_path(fspath(path_));
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The old directory comes back first, since Windows does not remove a current directory.
    // Errors go to ec, as a destructor must not throw.
    if (!previous_.empty()) std::filesystem::current_path(fspath(previous_), ec);
    std::filesystem::remove_all(fspath(path_), ec);
}

std::string TempDir::file(std::string_view name) const { return path_ + "/" + std::string(name); }

}  // namespace tavro::test
