/*
 * Sets GMime up once per process and builds the one set of parser options that callers share.
 */
#include "mailbox/gmime.h"

#include <mutex>

namespace tavro::mailbox {

void gmimeready() {
    static std::once_flag ready;
    std::call_once(ready, [] { g_mime_init(); });
}

GMimeParserOptions* parseroptions() {
    // Built once, even when threads race to the first call, and never freed.
    static GMimeParserOptions* const options = [] {
        gmimeready();
        GMimeParserOptions* made = g_mime_parser_options_new();
        const char* fallback[] = {"UTF-8", "CP932", nullptr};
        g_mime_parser_options_set_fallback_charsets(made, fallback);
        return made;
    }();
    return options;
}

}  // namespace tavro::mailbox
