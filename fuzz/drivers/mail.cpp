// The drivers of the mail file (line repair and extraction) and of the
// answer to the selection prompt.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "drivers/drivers.h"
#include "mail/extract.h"
#include "mail/maillines.h"
#include "mail/repair.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "run/run_context.h"

namespace tavro::fuzz {

namespace {

namespace fs = std::filesystem;

// An empty directory of the scratch directory, made the working directory
// while it lives, so that every file the extraction writes is named relative
// to it.
class WorkDir {
public:
    explicit WorkDir(const char* name) : path_(fs::path(scratchdir()) / name), previous_(fs::current_path()) {
        fs::remove_all(path_);
        fs::create_directory(path_);
        fs::current_path(path_);
    }
    ~WorkDir() {
        std::error_code ec;
        fs::current_path(previous_, ec);
        fs::remove_all(path_, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

private:
    fs::path path_;
    fs::path previous_;
};

void workfiles(RunContext& ctx) {
    ctx.files.listfile = "_TAVRO.LST";
    ctx.files.errfile = "_TAVRO.ERR";
    ctx.files.workfile = "_TAVRO.$$$";
}

std::vector<fs::path> entries(const fs::path& dir) {
    std::vector<fs::path> all;
    for (const auto& e : fs::directory_iterator(dir)) all.push_back(e.path());
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace

// Every line of a mail through the line repair, as the extraction repairs
// the lines of an AK.
void driverepair(std::string_view input) {
    MailLines mail(input);
    uint16_t counter = 0;
    while (std::optional<std::string_view> line = mail.next()) {
        std::string repaired = repair_line(*line, mail, counter);
        require(repaired.size() <= 511, "a repaired line holds at most 511 bytes");
    }
}

// A mail file through the listing pass and a selection pass that takes every
// AK (automatic download). The first byte picks the settings: bit 0 numbered
// extraction, bit 1 the pilot filter for the pilot "PILOT", bits 2-3 the
// answer to the overwrite question.
void drivemail(std::string_view input) {
    unsigned char mode = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    input.remove_prefix(input.empty() ? 0 : 1);
    put("MAIL.TXT", input);
    const std::string mailfile = "..\\MAIL.TXT";
    WorkDir dir("mail");
    const std::vector<fs::path> outside = entries(scratchdir());
    platform::BufferConsole con;
    RunContext ctx(con);
    workfiles(ctx);
    ctx.set.numbered = (mode & 1) != 0;
    ctx.set.piloton = (mode & 2) != 0;
    ctx.set.pilotname = "PILOT";
    ctx.set.overwrite = static_cast<Overwrite>((mode >> 2) % 3);
    ctx.set.wepmode = WepMode::unsettled;  // the rule check alone: no catalogues here
    try {
        const platform::Expected<ExtractResult> listed =
            extract_mail(ctx, mailfile, SelectionMasks{0, 0, 0, 0}, ctx.set.numbered ? 1 : 0);
        if (listed && *listed != ExtractResult::unreadable)
            extract_mail(ctx, mailfile, SelectionMasks{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 1);
    } catch (const platform::ProgramExit& e) {
        require(e.status == -1 || e.status == 0, "the extraction ends the run with status -1 or 0 only");
    }
    // Saved AKs, their backups and the run's own files, all plain files in
    // the working directory; nothing written beside it.
    for (const fs::path& p : entries(fs::path(scratchdir()) / "mail"))
        require(fs::is_regular_file(fs::symlink_status(p)), "the extraction makes only plain files");
    require(entries(scratchdir()) == outside, "the extraction writes nothing outside its directory");
}

// The selection prompt: the first line of the input is the answer typed,
// the rest the list file of the listing pass.
void driveselect(std::string_view input) {
    std::size_t eol = input.find('\n');
    std::string answer(input.substr(0, eol));
    input.remove_prefix(eol == std::string_view::npos ? input.size() : eol + 1);
    WorkDir dir("select");
    platform::BufferConsole con(answer + "\n");
    RunContext ctx(con);
    workfiles(ctx);
    put("select/_TAVRO.LST", input);
    SelectionMasks masks{1, 1, 1, 1};
    const bool offered = select_aks(ctx, masks);
    // A list without a line offers nothing: then nothing is shown or asked.
    require(offered || con.output().empty(), "a selection prompt that offers nothing shows nothing");
    require(offered || masks == SelectionMasks{0, 0, 0, 0}, "a prompt not asked selects nothing");
}

}  // namespace tavro::fuzz
