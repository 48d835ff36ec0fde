/*
 * Holds the process-wide GMime set-up in function-local statics, which C++ initialises once even
 * when threads race.
 */
#include "mailbox/gmime.h"

namespace tavro::mailbox {

void gmimeready() {
    static const bool ready = [] {
        g_mime_init();
        return true;
    }();
    (void)ready;
}

GMimeParserOptions* parseroptions() {
    static GMimeParserOptions* const options = [] {
        // The library must be set up before its options can be made.
        gmimeready();
        GMimeParserOptions* made = g_mime_parser_options_new();
        const char* fallback[] = {"UTF-8", "CP932", nullptr};
        g_mime_parser_options_set_fallback_charsets(made, fallback);
        return made;
    }();
    return options;
}

}  // namespace tavro::mailbox
