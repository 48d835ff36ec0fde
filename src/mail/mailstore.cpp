#include "mail/mailstore.h"

#include "platform/files.h"

namespace tavro {

const MailStore* mailtext(RunContext& ctx, const std::string& mailfile, int* why) {
    std::shared_ptr<MailStore>& store = ctx.stores.mail;
    if (store && store->name == mailfile) return store.get();
    std::optional<platform::TextReader> file = platform::TextReader::open(mailfile, why);
    if (!file) return nullptr;
    auto fresh = std::make_shared<MailStore>();
    fresh->name = mailfile;
    fresh->text = std::move(*file).take();
    store = std::move(fresh);
    return store.get();
}

}  // namespace tavro
