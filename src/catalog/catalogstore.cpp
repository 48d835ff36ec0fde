/*
 * Serves parts catalogues from memory, reading one from disk at its first request and again only
 * when its path changes. With ctx.held set, just what is already loaded may be used; otherwise
 * InputNotRead is thrown, which HeldAk::check turns into false.
 */
#include "catalog/catalogstore.h"

#include "platform/exit.h"
#include "platform/textreader.h"
#include "text/sjis.h"

namespace tavro {

std::string catalogpath(const std::string& wepdir, const char* filename) {
    return text::withbackslash(wepdir) + filename;
}

namespace {

platform::Expected<std::string> readtext(const std::string& path, const platform::HostNames& names) {
    auto file = platform::TextReader::open(path, names);
    if (!file) return file.failure();
    return std::string(file->rest());
}

}  // namespace

const Catalog& usecatalog(RunContext& ctx, CatalogKind kind) {
    if (!ctx.stores.catalogs && ctx.held) throw InputNotRead{};
    if (!ctx.stores.catalogs) ctx.stores.catalogs = std::make_shared<CatalogStore>();
    auto& slot = ctx.stores.catalogs->loaded[static_cast<std::size_t>(kind)];
    // Every check of every AK asks: the directory tells whether the path is
    // the same without the path being built.
    if (slot && slot->wepdir == ctx.set.wepdir) return slot->catalog;
    // Thrown before the slot is touched, since other checking threads may be reading the same
    // store.
    if (ctx.held) throw InputNotRead{};
    const CatalogLayout& layout = cataloglayout(kind);
    std::string path = catalogpath(ctx.set.wepdir, layout.filename);
    // "C:\DAT" and "C:\DAT\" give one path, so the records stay and only wepdir is updated.
    if (!slot || slot->path != path) {
        auto text = readtext(path, ctx.con.names());
        if (!text) {
            ctx.con.printf("データが見つかりません。:%s \n", path.c_str());
            ctx.con.reason(text.failure());
            platform::exitprogram(platform::kNoData);
        }
        // Destroys the catalogue held before, ending references returned earlier for this kind.
        slot.emplace(CatalogStore::Loaded{
            ctx.set.wepdir, path, Catalog(splitrecords(*text, layout.reclen, layout.shortlast), layout.rule)});
    }
    slot->wepdir = ctx.set.wepdir;
    return slot->catalog;
}

}  // namespace tavro
