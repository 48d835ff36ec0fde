#include "mail/mailstore.h"

#include "platform/utf8input.h"

namespace tavro {

const MailStore* mailtext(RunContext& ctx, const std::string& mailfile) {
    std::shared_ptr<MailStore>& store = ctx.stores.mail;
    if (store && store->name == mailfile) return store->unfit ? nullptr : store.get();
    std::optional<platform::TextReader> file = platform::openinput(mailfile, ctx.con).text;
    if (!file) return nullptr;
    auto fresh = std::make_shared<MailStore>();
    fresh->name = mailfile;
    fresh->text = std::move(*file).take();  // held once
    store = std::move(fresh);
    return store.get();
}

void refusedmail(RunContext& ctx, const std::string& mailfile) {
    ctx.stores.mail = std::make_shared<MailStore>(MailStore{mailfile, {}, true});
}

}  // namespace tavro
