/*
 * Tells whether a path about to be written is one of the files the run itself uses, by taking the
 * target's identity on the host and comparing it with that of each candidate gathered from the run
 * context, the settings and the environment.
 */
#include "mail/reserved.h"

#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "platform/env.h"
#include "platform/fileid.h"
#include "platform/messages.h"
#include "text/sjis.h"

namespace tavro {

std::optional<std::string> runfile(const RunContext& ctx, const std::string& mailfile, const std::string& target,
                                   const platform::HostNames& names) {
    const std::optional<platform::FileId> id = platform::fileid(target, names);
    if (!id) return std::nullopt;  // a new file is no file of the run
    const Settings& set = ctx.set;
    std::vector<std::pair<std::string, const char*>> files{
        {mailfile, _("the mail file")},
        {ctx.files.listfile, _("the list file")},
        {ctx.files.errfile, _("the error report")},
        {text::withbackslash(platform::getenvpath("QZ46", names)) + "QZ46.DTF", _("the game directory file")},
    };
    for (const std::string& def : set.deffiles) files.emplace_back(def, _("a check definition file"));
    if (set.logon) files.emplace_back(set.logfile, _("the game log"));
    if (!set.wepdir.empty()) {
        const std::string dir = text::withbackslash(set.wepdir);
        files.emplace_back(dir + "WEPON.DAT", _("the weapon data"));
        files.emplace_back(dir + "WVER.$$$", _("the weapon version file"));
        for (std::size_t k = 0; k < kCatalogKinds; ++k) {
            files.emplace_back(dir + cataloglayout(static_cast<CatalogKind>(k)).filename, _("a parts catalogue"));
        }
    }
    for (const auto& [path, what] : files) {
        // A path without an identity gives an empty optional, which never equals id, since id
        // holds a value here; so a listed file that is not there needs no check. The first match
        // gives the words, so the order of the list decides when two entries are one file.
        if (platform::fileid(path, names) == id) return std::string(what);
    }
    return std::nullopt;
}

}  // namespace tavro
