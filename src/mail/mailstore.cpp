#include "mail/mailstore.h"

#include "mail/mailkind.h"
#include "platform/files.h"

namespace tavro {

const MailStore* mailtext(RunContext& ctx, const std::string& mailfile) {
    std::shared_ptr<MailStore>& store = ctx.stores.mail;
    if (store && store->name == mailfile) return store.get();
    std::optional<std::string> text;
    // Internet mail comes as the capture text of its messages; any other
    // file is a captured mail file, read as DOS text.
    if (std::optional<mailbox::Format> format = internetmail(mailfile)) {
        text = mailbox::capturetext(ctx.con, mailfile, *format);
    } else if (std::optional<platform::TextReader> file = platform::TextReader::open(mailfile)) {
        text = std::string(file->rest());
    }
    if (!text) return nullptr;
    auto fresh = std::make_shared<MailStore>();
    fresh->name = mailfile;
    fresh->text = std::move(*text);
    store = std::move(fresh);
    return store.get();
}

}  // namespace tavro
