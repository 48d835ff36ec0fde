#include "mailbox/gmime.h"

namespace tavro::mailbox {

Gmime::Gmime() {
    g_mime_init();
    options_ = g_mime_parser_options_new();
    const char* fallback[] = {"UTF-8", "CP932", nullptr};
    g_mime_parser_options_set_fallback_charsets(options_, fallback);
}

Gmime::~Gmime() {
    g_mime_parser_options_free(options_);
    g_mime_shutdown();
}

}  // namespace tavro::mailbox
