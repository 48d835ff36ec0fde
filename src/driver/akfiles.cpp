#include "driver/akfiles.h"

#include <utility>

#include "platform/files.h"
#include "platform/textreader.h"

namespace tavro {

AkFiles::AkFiles(const platform::FoundFiles& found, std::string dir, bool numbered, bool stamps,
                 const platform::HostNames& names, unsigned threads, CheckThreads* checks)
    : found_(found),
      dir_(std::move(dir)),
      numbered_(numbered),
      stamps_(stamps),
      names_(names),
      checks_(threads > 1 ? checks : nullptr),
      ahead_(found.size(), threads, [this](std::size_t i, FoundAk& got) { return read(i, got); }) {}

// On a pool thread: touches nothing but the file and the item.
std::size_t AkFiles::read(std::size_t i, FoundAk& got) const {
    const platform::FoundFile file = found_[i];
    got.path.assign(dir_).append(file.name);
    got.base.assign(file.name, 0, file.name.find('.'));
    const bool numberedfile = got.base.compare(0, 5, "QZAK_") == 0;
    got.taken = numberedfile == numbered_;
    got.stamp.reset();
    got.inheld = false;
    got.checked = false;
    if (!got.taken) return sizeof got;

    // The name the search found opens without a look-up; should it have
    // gone since, the DOS path is tried as a file read by itself would be.
    platform::Expected<platform::TextReader> text =
        platform::TextReader::openhost(found_.hostpath(i), kAkFileLimit, stamps_ ? &got.stamp : nullptr);
    if (!text) text = platform::TextReader::open(got.path, names_, kAkFileLimit);
    // Also a file that does not open has a stamp, as the report shows it.
    if (stamps_ && !got.stamp) got.stamp = platform::getstamp(got.path, names_);
    const std::size_t bytes = sizeof got + (text ? text->rest().size() : 0);
    if (checks_ && !got.held) got.held = std::make_unique<HeldAk>(*checks_);
    // Read where it is checked: a record is some kilobytes to move.
    got.inheld = checks_ != nullptr;
    AkData& ak = got.inheld ? got.held->record() : got.ak;
    got.read = readakfile(ak, std::move(text), AkSource::player);
    if (got.inheld && got.read.result == AkRead::read) {
        replaceid(ak.id, got.base);
        got.checked = got.held->check(*checks_);
    }
    return bytes;
}

void replaceid(std::string& id, const std::string& base) {
    if (base.size() < 8) {
        id = base;
    } else {
        id = base.substr(0, 8) + (id.size() > 8 ? id.substr(8) : std::string());
    }
}

}  // namespace tavro
