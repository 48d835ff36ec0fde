/*
 * Settles the language of the program's messages once and answers later requests from that choice.
 * The first call of messagelanguage, translate or systemreason runs choose() through a
 * function-local static: it weighs the environment and, for Japanese, looks for the catalogue's
 * folder and binds it. From then on translate asks the host's lookup only in Japanese and
 * otherwise hands back the msgid pointer itself. chooselanguage and cataloguefolder work from
 * their arguments and keep no state of their own.
 */
#include "platform/messages.h"

#include <system_error>

#include "platform/env.h"

namespace tavro::platform {

namespace {

bool startswith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "C", "POSIX" and "C.UTF-8": the locales in which gettext translates nothing.
bool clocale(std::string_view locale) { return locale == "C" || locale == "POSIX" || startswith(locale, "C."); }

bool japanese(std::string_view lang) { return startswith(lang, "ja"); }

// LANGUAGE is a list ("fr:ja:en"); its first language with a catalogue
// counts, and English is the message ids themselves.
MessageLanguage fromlist(std::string_view list) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view one = list.substr(0, colon);
        if (japanese(one)) return MessageLanguage::japanese;
        if (startswith(one, "en") || one == "C") return MessageLanguage::english;
        // Without this stop after the last entry, npos + 1 would wrap to 0, nothing would be
        // removed and the loop would never end.
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return MessageLanguage::english;
}

struct Messages {
    MessageLanguage language = MessageLanguage::english;
};

Messages choose() {
    Messages m;
    m.language = chooselanguage(host::languagechoice());
    if (m.language == MessageLanguage::japanese) {
        const std::filesystem::path folder = cataloguefolder(host::programfolder(), getenv("TAVRO_LOCALEDIR"));
        // Without its catalogue the program speaks English rather than half
        // Japanese: the system's reasons follow the messages.
        if (folder.empty()) {
            m.language = MessageLanguage::english;
        } else {
            host::bindjapanese(folder);
        }
    }
    return m;
}

const Messages& messages() {
    static const Messages m = choose();
    return m;
}

}  // namespace

MessageLanguage chooselanguage(const LanguageChoice& c) {
    // A TAVRO_LANG that is set decides alone: whatever does not begin with "ja" means English, and
    // the locale is not looked at.
    if (!c.tavrolang.empty()) return japanese(c.tavrolang) ? MessageLanguage::japanese : MessageLanguage::english;
    const std::string& locale = c.locale.empty() ? c.hostdefault : c.locale;
    // Tested before LANGUAGE, so LANG=C with LANGUAGE=ja stays English.
    if (locale.empty() || clocale(locale)) return MessageLanguage::english;
    if (!c.language.empty()) return fromlist(c.language);
    return japanese(locale) ? MessageLanguage::japanese : MessageLanguage::english;
}

std::filesystem::path cataloguefolder(const std::filesystem::path& programfolder, const std::string& override) {
    const std::filesystem::path mo = std::filesystem::path("ja") / "LC_MESSAGES" / "tavro.mo";
    std::error_code ec;
    if (!override.empty()) {
        const std::filesystem::path dir(override);
        // An override without the catalogue gives an empty path; the folders beside the program
        // are not tried in its place.
        return std::filesystem::is_regular_file(dir / mo, ec) ? dir : std::filesystem::path();
    }
    for (const char* beside : {"locale", "../share/locale"}) {
        const std::filesystem::path dir = (programfolder / beside).lexically_normal();
        if (std::filesystem::is_regular_file(dir / mo, ec)) return dir;
    }
    return {};
}

MessageLanguage messagelanguage() { return messages().language; }

const char* translate(const char* msgid) {
    return messages().language == MessageLanguage::japanese ? host::lookup(msgid) : msgid;
}

std::string systemreason(int err) {
    // Called for its effect: the language is chosen and the catalogue bound before the host words
    // the error.
    messages();
    return host::strerrortext(err);
}

}  // namespace tavro::platform
