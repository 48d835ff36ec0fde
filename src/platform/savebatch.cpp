#include "platform/savebatch.h"

#include <algorithm>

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
    if (pending_ > 0 && pending_ + files.size() > kMaxPending) flush();
    pending_ += files.size();
    Save save;
    save.files = std::move(files);
    save.failed = std::move(failed);
    for (File& f : save.files) {
        save.names.push_back(folded(f.name));
        names_.insert(save.names.back());
    }
    saves_.push_back(std::move(save));
}

void SaveBatch::flush() {
    std::vector<Save> saves = std::move(saves_);
    saves_.clear();
    pending_ = 0;
    names_.clear();
    put_in_place(saves);
    sync_folders();
}

void SaveBatch::flush(const std::string& name) {
    const std::string key = folded(name);
    if (!names_.count(key)) return;
    std::vector<Save> now, later;
    for (Save& save : saves_) {
        const bool holds = std::find(save.names.begin(), save.names.end(), key) != save.names.end();
        (holds ? now : later).push_back(std::move(save));
    }
    saves_ = std::move(later);
    names_.clear();
    pending_ = 0;
    for (const Save& save : saves_) {
        names_.insert(save.names.begin(), save.names.end());
        pending_ += save.files.size();
    }
    put_in_place(now);
}

void SaveBatch::sync_folders() {
    for (const std::string& folder : folders_) ReplacementFile::sync_folder(folder);
    folders_.clear();
    unsynced_.clear();
}

void SaveBatch::put_in_place(std::vector<Save>& saves) {
    std::size_t depth = 0;
    bool follows = false;  // a save takes the place of a rename not yet durable
    // Every text is started before the first is waited for, so that the
    // disk writes them together.
    for (Save& save : saves) {
        for (File& f : save.files) f.text.start_settle();
    }
    for (Save& save : saves) {
        depth = std::max(depth, save.files.size());
        while (save.settled < save.files.size() && save.files[save.settled].text.settle()) ++save.settled;
        for (const std::string& n : save.names) follows = follows || unsynced_.count(n);
    }
    if (follows) sync_folders();
    for (std::size_t place = 0; place < depth; ++place) {
        // The files of the place before are durable in their folders before
        // the next place's take theirs.
        if (place > 0) sync_folders();
        for (Save& save : saves) {
            // A file whose predecessor did not take its place never does.
            if (save.placed != place || place >= save.settled) continue;
            File& f = save.files[place];
            if (!f.text.take_place()) continue;
            ++save.placed;
            folders_.insert(f.text.folder());
            unsynced_.insert(save.names[place]);
        }
    }
    for (Save& save : saves) {
        if (save.placed == save.files.size()) continue;
        const File& failed = save.files[save.placed];
        // The files after it are removed as they are destroyed.
        if (save.failed) save.failed(failed.text.failure().as(failed.name));
    }
}

}  // namespace tavro::platform
