#include "mailbox/gmime.h"

namespace tavro::mailbox {

GMimeParserOptions* parseroptions() {
    static GMimeParserOptions* const options = [] {
        g_mime_init();
        GMimeParserOptions* made = g_mime_parser_options_new();
        const char* fallback[] = {"UTF-8", "CP932", nullptr};
        g_mime_parser_options_set_fallback_charsets(made, fallback);
        return made;
    }();
    return options;
}

}  // namespace tavro::mailbox
