#include "driver/longoptions.h"

#include <array>

#include "driver/usage.h"
#include "driver/version.h"
#include "platform/exit.h"
#include "platform/host.h"
#include "report/writereport.h"
#include "text/sjis.h"

namespace tavro {

namespace {

void help(RunContext& ctx, const std::string&) {
    showusage(ctx.con);
    // The release for Windows carries the manual pages as HTML beside tavro.exe.
    ctx.con.write(platform::buildsystem() == platform::System::windows
                      ? "マニュアル: tavro.html（日本語: tavro.ja.html）\n"
                      : "マニュアル: man tavro（日本語: man -L ja tavro）\n");
    platform::exitprogram(0);
}

void version(RunContext& ctx, const std::string&) {
    ctx.con.write(versiontext() + "\n");
    platform::exitprogram(0);
}

// A report of the run, written at its end (report/), as many as asked.
void report(RunContext& ctx, const std::string& file) {
    if (!report::reportformat(file)) {
        ctx.con.error("--report " + file + ": the name must end in .json or .html");
        platform::exitprogram(-1);
    }
    ctx.reportfiles.push_back(file);
}

constexpr std::array<LongOption, 4> kLongOptions{{
    {"help", false, help},
    {"version", false, version},
    {"report", true, report},
    {"title", true, report::title},
}};

// The word of "--word" or "--word=value"; empty when `arg` is no long option.
std::string_view longword(std::string_view arg) {
    if (arg.size() < 3 || !arg.starts_with("--") || !text::isasciilower(static_cast<unsigned char>(arg[2]))) {
        return {};
    }
    arg.remove_prefix(2);
    return arg.substr(0, arg.find('='));
}

}  // namespace

std::span<const LongOption> longoptions() { return kLongOptions; }

void takelongoptions(RunContext& ctx, std::vector<std::string>& args, std::span<const LongOption> known) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = longword(args[i]);
        const LongOption* option = nullptr;
        for (const LongOption& o : known) {
            if (!word.empty() && o.name == word) option = &o;
        }
        if (!option) {
            rest.push_back(std::move(args[i]));
            continue;
        }
        std::string value;
        const std::size_t eq = args[i].find('=');
        if (eq != std::string::npos) {
            if (!option->takesvalue) {
                ctx.con.error("--" + std::string(option->name) + " takes no value");
                platform::exitprogram(-1);
            }
            value = args[i].substr(eq + 1);
        } else if (option->takesvalue) {
            if (i + 1 == args.size()) {
                ctx.con.error("--" + std::string(option->name) + " needs a value");
                platform::exitprogram(-1);
            }
            value = args[++i];
        }
        option->apply(ctx, value);
    }
    args = std::move(rest);
}

}  // namespace tavro
