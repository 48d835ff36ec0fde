#include "driver/checkerpage.h"

#include <array>
#include <cstdint>

#include "driver/cmdline.h"
#include "platform/messages.h"
#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/hostfile.h"
#include "platform/programfolder.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// The template as make web builds it, beside the program (the build folder,
// the Windows zip) or in the data folder of an installation.
constexpr const char* kTemplate = "tavro-checker.html";
// Where the template takes the tournament: a JSON object.
constexpr std::string_view kPlace = "\"@TAVRO_TOURNAMENT@\"";
// No template, rule or data file is near this size; a larger one is no such.
constexpr std::size_t kLargest = 64u << 20;

// The files of the weapon data directory that the checks read.
constexpr std::array<const char*, 11> kDataFiles{"COMP.CAT", "MD.CAT",  "ARMER.CAT", "ENGIN.CAT",
                                                 "ESC.CAT",  "MF.CAT",  "MOVER.CAT", "SEN.CAT",
                                                 "TURBO.CAT", "WEPON.DAT", "WVER.$$$"};

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// A JSON string of UTF-8 text that may stand inside the page's script
// element: "<" and ">" escaped, so no "</script" ends it.
std::string jsonstring(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
            out += text::cformat("\\u%04x", u);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Where the page's in-memory file system holds a file the run names by
// `dospath`: the same path as a POSIX host maps it (a drive dropped, "\"
// made "/"), relative to the page's folder where it is relative, its names
// in UTF-8 as the page spells them.
std::string pagepath(std::string_view dospath) {
    if (dospath.size() >= 2 && dospath[1] == ':' && ((dospath[0] | 0x20) >= 'a' && (dospath[0] | 0x20) <= 'z')) {
        dospath.remove_prefix(2);
    }
    std::string path;
    for (std::size_t i = 0; i < dospath.size(); ++i) {
        const auto c = static_cast<unsigned char>(dospath[i]);
        if (text::isleadbyte(c) && i + 1 < dospath.size()) {
            path += dospath.substr(i, 2);
            ++i;
        } else {
            path += c == '\\' ? '/' : static_cast<char>(c);
        }
    }
    return platform::HostNames::utf8().host(path);
}

std::optional<std::string> findtemplate() {
    const std::string folder = platform::programfolder();
    if (folder.empty()) return std::nullopt;
    const std::string sep = platform::buildsystem() == platform::System::windows ? "\\" : "/";
    for (const std::string& path : {folder + sep + kTemplate, folder + sep + ".." + sep + "share" + sep + "tavro" +
                                                                  sep + kTemplate}) {
        if (platform::Expected<std::string> page = platform::readhostfile(path, kLargest, nullptr)) {
            return std::move(*page);
        }
    }
    return std::nullopt;
}

struct PageFiles {
    std::string json;  // the objects, comma-separated
    bool failed = false;
};

// One file of the run, as the page's file system will hold it.
void addfile(RunContext& ctx, PageFiles& files, const std::string& dospath, bool needed) {
    const platform::Expected<std::string> bytes = platform::readbinary(dospath, ctx.con.names(), kLargest);
    if (!bytes) {
        if (needed) {
            ctx.con.fileerror(bytes.failure());
            files.failed = true;
        }
        return;
    }
    if (!files.json.empty()) files.json += ",\n";
    files.json += "{\"path\":" + jsonstring(pagepath(dospath)) + ",\"data\":\"" + base64(*bytes) + "\"}";
}

}  // namespace

int checkerpage(RunContext& ctx, const std::vector<std::string>& args, const std::vector<std::string>& deffiles) {
    platform::Console& con = ctx.con;
    if (ctx.set.runmode != RunMode::check) {
        con.error(text::cformat(_("--checker-page: a mail file was named (%s); the page checks AK data files alone"),
                               ctx.set.mailfile.c_str()));
        return 1;
    }
    if (deffiles.empty()) {
        con.error(_("--checker-page: no check definition file was named"));
        return 1;
    }
    const std::optional<std::string> page = findtemplate();
    if (!page) {
        con.error(_("--checker-page: this tavro has no page template (tavro-checker.html, built by make web)"));
        return 1;
    }
    const std::size_t place = page->find(kPlace);
    if (place == std::string::npos) {
        con.error(_("--checker-page: the page template holds no place for the tournament"));
        return 1;
    }
    // The weapon data directory as the check run would settle it, the
    // environment's too: the page has no environment.
    completewepdir(ctx.set, con.names());
    PageFiles files;
    for (const std::string& def : deffiles) addfile(ctx, files, def, true);
    if (!ctx.set.logfile.empty()) addfile(ctx, files, ctx.set.logfile, true);
    const platform::HostNames utf8 = platform::HostNames::utf8();
    std::string pageargs;
    std::string weapondata = "\"ask\"";
    if (ctx.set.wepmode == WepMode::inuse) {
        const std::string dir = text::withbackslash(ctx.set.wepdir);
        // WVER.$$$ is read only when no VER line gave the version.
        for (const char* name : kDataFiles) addfile(ctx, files, dir + name, std::string_view(name) != "WVER.$$$");
        weapondata = "\"given\"";
        pageargs = jsonstring(utf8.host("-W" + ctx.set.wepdir));
    } else if (ctx.set.wepmode == WepMode::off) {
        weapondata = "\"off\"";
    }
    if (files.failed) return 1;
    for (const std::string& arg : args) {
        if (!pageargs.empty()) pageargs += ",";
        pageargs += jsonstring(utf8.host(arg));
    }
    std::string defs;
    for (const std::string& def : deffiles) defs += (defs.empty() ? "" : ",") + jsonstring(utf8.host(def));
    const std::string tournament = "{\"args\":[" + pageargs + "],\"definitionFiles\":[" + defs +
                                   "],\"weaponData\":" + weapondata + ",\"files\":[\n" + files.json + "]}";
    const std::string out = page->substr(0, place) + tournament + page->substr(place + kPlace.size());
    platform::NewHostFile file(con.names().host(ctx.checkerpage));
    file.write(out);
    if (const platform::Expected<platform::Done> put = file.commit(); !put) {
        con.fileerror(put.failure().as(ctx.checkerpage));
        return 1;
    }
    return 0;
}

}  // namespace tavro
