// Everything one run of the program works on, passed by reference to the
// check run, the checks and the mail extraction.
//
// This header sits below every subsystem that takes the run context; it
// depends only on the plain records (AK record, check settings), the
// console and the run observer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "akdata/akrecord.h"
#include "platform/console.h"
#include "platform/foldercache.h"
#include "run/heldfindings.h"
#include "run/runobserver.h"
#include "run/settings.h"

namespace tavro {

struct WorkFiles {
    std::string listfile;  // "_TAVRO.LST", current directory
    std::string errfile;   // "_TAVRO.ERR", current directory
    std::string workfile;  // "_TAVRO.$$$", in TEMP
    // Why the first error report entry of the run that could not be
    // written failed; nothing while every entry was written.
    std::optional<platform::Failure> errfailure;
};

// What the checks have read from their input files, kept for the rest of the
// run so that each file is read from disk once however many AKs are checked.
// Each subsystem defines its own store and creates it when it first needs it.
struct CatalogStore;  // catalog/: the parts and frame catalogues
struct WeaponStore;   // weapon/: the weapon data file
struct GameLogStore;  // rules/: the game log
struct MailStore;     // mail/: the mail file

struct InputStores {
    std::shared_ptr<CatalogStore> catalogs;
    std::shared_ptr<WeaponStore> weapons;
    std::shared_ptr<GameLogStore> gamelog;
    std::shared_ptr<MailStore> mail;
};

struct RunContext {
    explicit RunContext(platform::Console& console) : con(console) {}

    platform::Console& con;
    Settings set;
    std::string akpattern = "*.dat";
    AkData ak;
    // The weight and value of the current AK's parts and weapons that agreed
    // with their catalogue or weapon record. The weight wraps at 16 bits.
    int16_t sumweight = 0;
    int32_t sumprice = 0;
    WorkFiles files;
    InputStores stores;
    // The folders the run looks names up in, each read once (the mail
    // extraction's saves look up every AK's target).
    platform::FolderCache folders;
    // The reports asked for (--report), as the program spells their names.
    std::vector<std::string> reportfiles;
    // --checker-page: the players' checker page to write instead of a run.
    std::string checkerpage;
    // --no-wait: a folder that another run holds ends this run (status 1)
    // instead of being waited for.
    bool nowait = false;
    // The replies to the players asked for (--replies and its options);
    // none while `dir` is empty.
    struct Replies {
        std::string dir;           // as typed
        std::string from;          // the organiser's address
        std::string templatefile;  // empty: the wording built in
        bool utf8 = false;         // --reply-charset utf-8; else ISO-2022-JP
    } replies;
    // Who follows the run (the report); nobody unless the driver says so.
    RunObserver* observer = nullptr;
    // Set on a checking thread only: where the AK's error report entries go
    // instead of the report, and a sign that no input may be read there.
    HeldFindings* held = nullptr;

    RunObserver& watcher() {
        static RunObserver nobody;  // has no state: every call does nothing
        return observer ? *observer : nobody;
    }

    // The weight wraps at 16 bits; each price is added sign-extended.
    void addweight(int16_t weight) {
        sumweight = static_cast<int16_t>(static_cast<uint16_t>(sumweight) + static_cast<uint16_t>(weight));
    }
    void addprice(int16_t price) {
        sumprice = static_cast<int32_t>(static_cast<uint32_t>(sumprice) + static_cast<uint32_t>(int32_t{price}));
    }
};

}  // namespace tavro
