// The program's own messages (the "tavro: " lines on standard error and the
// reasons in them) in the user's language: Japanese from the catalogue
// po/ja.po where the user asks for Japanese, the English of the sources
// otherwise. The program's console texts are never translated.
//
// A message is written in English as a printf format and marked for the
// catalogue with _():
//     con.error(text::cformat(_("%s: cannot be read"), name.c_str()));
// and a text that is only listed for the catalogue (translated later, from
// a table) with N_().
#pragma once

#include <filesystem>
#include <string>

namespace tavro::platform {

enum class MessageLanguage { english, japanese };

// What the user's environment says of the language, as the host reads it.
struct LanguageChoice {
    std::string tavrolang;    // TAVRO_LANG: the program's own, above the rest
    std::string language;     // LANGUAGE: gettext's list of languages
    std::string locale;       // the first of LC_ALL, LC_MESSAGES, LANG that is set
    std::string hostdefault;  // the system's user interface language where no locale is set
};

// The language of the messages, by gettext's rules beneath TAVRO_LANG:
// LANGUAGE's first language with a catalogue (or English), unless the
// locale is C; else the locale's language; else the host's default.
MessageLanguage chooselanguage(const LanguageChoice& choice);

// Chosen once per run, on the first call, from the environment, with the
// catalogue bound. Called first thing in main, before any thread starts,
// since binding sets the process's message environment.
MessageLanguage messagelanguage();

// The message in the chosen language, in CP932 as every text of the
// program; the message id itself in English or when the catalogue lacks it.
const char* translate(const char* msgid) __attribute__((format_arg(1)));

// strerror's words for an errno value in the chosen language, in CP932.
std::string systemreason(int err);

// The folder that holds ja/LC_MESSAGES/tavro.mo: `override` (TAVRO_LOCALEDIR)
// when set; else, beside the program, "locale" (the build tree, the
// unpacked Windows release) or "../share/locale" (installed); empty when
// none holds the catalogue.
std::filesystem::path cataloguefolder(const std::filesystem::path& programfolder, const std::string& override);

namespace host {
// The host's halves: the environment, the program's folder, binding the
// catalogue for Japanese, the lookup and strerror's words.
LanguageChoice languagechoice();
std::filesystem::path programfolder();
void bindjapanese(const std::filesystem::path& folder);
const char* lookup(const char* msgid);
std::string strerrortext(int err);
}  // namespace host

}  // namespace tavro::platform

#define _(msgid) ::tavro::platform::translate(msgid)
#define N_(msgid) msgid
