// Saves that take their places together. Each file of a run's saves is
// flushed to the disk before it takes its name, as a save on its own is; a
// batch starts the disk on every text at once and then waits for them,
// which costs far less than one wait per file as it comes (a mail's 64 AKs
// wait about a sixth as long), and then renames them in order.
//
// A save is one or more files, each one to be in place before the next
// (a backup before the file it keeps): the files of the first place of
// every save are renamed and their folders made durable, then those of the
// second place. A file that cannot be flushed or renamed ends its save
// there: the files before it stay in place, those after it are removed
// unwritten, and the save's `failed` is told which file and why.
//
// Until the batch is flushed the targets are as they were; a caller that
// is about to look at one of them puts the saves of that name in place
// first (flush(name)), and the others stay pending. The renames of such an
// early flush are made durable before any later save of the same name
// takes its place (its backup holds what they put there), and at the end.
//
// A pending file holds a descriptor: a batch that would hold more than
// kMaxPending files puts those it has in place first, so that a mail of
// thousands of AKs never runs out of descriptors.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/filefailure.h"
#include "platform/replacefile.h"

namespace tavro::platform {

class SaveBatch {
public:
    static constexpr std::size_t kMaxPending = 64;

    // The file (as the program names it) that could not be put in place,
    // and why.
    using Failed = std::function<void(const Failure& failure)>;

    struct File {
        std::string name;  // the program's name of the target
        ReplacementFile text;
    };

    SaveBatch() = default;
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    // Whatever is still pending is flushed: a run that ends on an error
    // keeps the saves it made before it.
    ~SaveBatch();

    void add(std::vector<File> files, Failed failed);
    // Puts every pending file in place, all of it durable.
    void flush();
    // Puts in place the saves that hold a file that may be the one the
    // program calls `name`: names are compared ignoring ASCII case, as the
    // folders' look-ups match them.
    void flush(const std::string& name);

private:
    struct Save {
        std::vector<File> files;
        Failed failed;
        std::vector<std::string> names;  // the files' names, upper-cased
        std::size_t settled = 0;         // files flushed and still whole
        std::size_t placed = 0;          // files renamed
    };

    void put_in_place(std::vector<Save>& saves);
    void sync_folders();

    std::vector<Save> saves_;
    std::size_t pending_ = 0;                   // files of saves_
    std::unordered_set<std::string> names_;     // upper-cased
    // Renames of early flushes not yet durable: their names and folders.
    std::unordered_set<std::string> unsynced_;
    std::set<std::string> folders_;
};

}  // namespace tavro::platform
