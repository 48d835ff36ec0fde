#include "mail/mailstore.h"

#include "mail/mailkind.h"
#include "platform/messages.h"
#include "platform/utf8input.h"
#include "text/cformat.h"

namespace tavro {

platform::Expected<const MailStore*> mailtext(RunContext& ctx, const std::string& mailfile) {
    std::shared_ptr<MailStore>& store = ctx.stores.mail;
    if (store && store->name == mailfile) {
        if (store->unfit) return platform::Failure{mailfile, platform::kNoFailure};
        return static_cast<const MailStore*>(store.get());
    }
    platform::Failure failure{mailfile, platform::kNoFailure};
    std::unique_ptr<MailText> text;
    bool internet = false;
    // Internet mail comes as the capture text of its messages (an mbox that
    // can be cut at its messages read while the scan goes on); any other
    // file is a captured mail file, read as DOS text (converted when it was
    // written in UTF-8).
    if (std::optional<mailbox::MailFormat> format = internetmail(mailfile, ctx.con.names())) {
        std::unique_ptr<mailbox::MboxStream> stream;
        if (*format == mailbox::MailFormat::mbox) stream = mailbox::streammbox(ctx.con, mailfile);
        if (stream) {
            text = std::make_unique<MailText>(std::move(stream));
        } else if (std::optional<mailbox::Capture> capture = mailbox::capturetext(ctx.con, mailfile, *format)) {
            text = std::make_unique<MailText>(std::move(*capture));
        }
        internet = true;
    } else if (platform::InputFile in = platform::openinput(mailfile, ctx.con); !in.text) {
        failure = std::move(in.failure);
    } else {
        std::string whole = std::move(*in.text).take();  // held once
        // A plain argument that was no definition file is the mail file:
        // when it holds no mail, it was most likely rules gone wrong.
        if (ctx.set.runmode == RunMode::prompted && !whole.empty() && !holdsmail(whole)) {
            ctx.con.error(text::cformat(_("%s: no header line and no AK in it: the file holds no mail"), mailfile.c_str()));
        }
        text = std::make_unique<MailText>(std::move(whole));
    }
    if (!text) return failure;
    auto fresh = std::make_shared<MailStore>();
    fresh->name = mailfile;
    fresh->text = std::move(text);
    fresh->internet = internet;
    store = std::move(fresh);
    return static_cast<const MailStore*>(store.get());
}

void refusedmail(RunContext& ctx, const std::string& mailfile) {
    auto refused = std::make_shared<MailStore>();
    refused->name = mailfile;
    refused->unfit = true;
    ctx.stores.mail = std::move(refused);
}

}  // namespace tavro
