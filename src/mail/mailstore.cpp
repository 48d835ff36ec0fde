#include "mail/mailstore.h"

#include "mail/mailkind.h"
#include "platform/utf8input.h"

namespace tavro {

const MailStore* mailtext(RunContext& ctx, const std::string& mailfile) {
    std::shared_ptr<MailStore>& store = ctx.stores.mail;
    if (store && store->name == mailfile) return store->unfit ? nullptr : store.get();
    std::optional<std::string> text;
    bool internet = false;
    // Internet mail comes as the capture text of its messages; any other
    // file is a captured mail file, read as DOS text (converted when it was
    // written in UTF-8).
    if (std::optional<mailbox::Format> format = internetmail(mailfile, ctx.con.names())) {
        text = mailbox::capturetext(ctx.con, mailfile, *format);
        internet = true;
    } else if (std::optional<platform::TextReader> file = platform::openinput(mailfile, ctx.con).text) {
        text = std::move(*file).take();  // held once
        // A plain argument that was no definition file is the mail file:
        // when it holds no mail, it was most likely rules gone wrong.
        if (ctx.set.runmode == 1 && !text->empty() && !holdsmail(*text)) {
            ctx.con.error(mailfile + ": no header line and no AK in it: the file holds no mail");
        }
    }
    if (!text) return nullptr;
    auto fresh = std::make_shared<MailStore>();
    fresh->name = mailfile;
    fresh->text = std::move(*text);
    fresh->internet = internet;
    store = std::move(fresh);
    return store.get();
}

void refusedmail(RunContext& ctx, const std::string& mailfile) {
    ctx.stores.mail = std::make_shared<MailStore>(MailStore{mailfile, {}, true});
}

}  // namespace tavro
