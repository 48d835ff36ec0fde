#include "platform/savebatch.h"

#include <algorithm>
#include <set>

namespace tavro::platform {

namespace {

// Bytes of both halves of a double-byte character are folded alike; a name
// that folds to another's is only ever flushed early.
std::string folded(const std::string& name) {
    std::string up = name;
    for (char& c : up) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return up;
}

}  // namespace

SaveBatch::~SaveBatch() {
    try {
        flush();
    } catch (...) {
        // A failure's report that cannot be made leaves the files as the
        // steps did; nothing may leave a destructor.
    }
}

void SaveBatch::add(std::vector<File> files, Failed failed) {
    for (const File& f : files) names_.insert(folded(f.name));
    saves_.push_back(Save{std::move(files), std::move(failed)});
}

bool SaveBatch::holds(const std::string& name) const { return names_.count(folded(name)) != 0; }

void SaveBatch::flush() {
    if (saves_.empty()) return;
    std::vector<Save> saves = std::move(saves_);
    saves_.clear();
    names_.clear();

    std::size_t depth = 0;
    for (Save& save : saves) {
        depth = std::max(depth, save.files.size());
        for (File& f : save.files) f.text.startsettle();
    }
    for (Save& save : saves) {
        while (save.settled < save.files.size() && save.files[save.settled].text.settle()) ++save.settled;
    }
    for (std::size_t place = 0; place < depth; ++place) {
        std::set<std::string> folders;
        for (Save& save : saves) {
            // A file whose predecessor did not take its place never does.
            if (save.placed != place || place >= save.settled) continue;
            if (!save.files[place].text.takeplace()) continue;
            ++save.placed;
            folders.insert(save.files[place].text.folder());
        }
        for (const std::string& folder : folders) ReplacementFile::syncfolder(folder);
    }
    for (Save& save : saves) {
        if (save.placed == save.files.size()) continue;
        const File& failed = save.files[save.placed];
        // The files after it are removed as they are destroyed.
        if (save.failed) save.failed(failed.name, failed.text.failure());
    }
}

}  // namespace tavro::platform
