#include "mail/mailstore.h"

#include <algorithm>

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
    std::optional<std::string> text;
    std::vector<std::pair<std::size_t, std::string>> subjects;
    bool internet = false;
    // Internet mail comes as the capture text of its messages; any other
    // file is a captured mail file, read as DOS text (converted when it was
    // written in UTF-8).
    if (std::optional<mailbox::Format> format = internetmail(mailfile, ctx.con.names())) {
        if (std::optional<mailbox::Capture> capture = mailbox::capturetext(ctx.con, mailfile, *format)) {
            text = std::move(capture->text);
            subjects = std::move(capture->subjects);
        }
        internet = true;
    } else if (platform::InputFile in = platform::openinput(mailfile, ctx.con); !in.text) {
        failure = std::move(in.failure);
    } else {
        text = std::move(*in.text).take();  // held once
        // A plain argument that was no definition file is the mail file:
        // when it holds no mail, it was most likely rules gone wrong.
        if (ctx.set.runmode == RunMode::prompted && !text->empty() && !holdsmail(*text)) {
            ctx.con.error(text::cformat(_("%s: no header line and no AK in it: the file holds no mail"), mailfile.c_str()));
        }
    }
    if (!text) return failure;
    auto fresh = std::make_shared<MailStore>();
    fresh->name = mailfile;
    fresh->text = std::move(*text);
    fresh->internet = internet;
    fresh->subjects = std::move(subjects);
    store = std::move(fresh);
    return static_cast<const MailStore*>(store.get());
}

std::string_view MailStore::subjectat(std::string_view headerline) const {
    if (subjects.empty() || headerline.data() < text.data() || headerline.data() > text.data() + text.size()) return {};
    const std::size_t at = static_cast<std::size_t>(headerline.data() - text.data());
    auto found = std::lower_bound(subjects.begin(), subjects.end(), at,
                                  [](const std::pair<std::size_t, std::string>& s, std::size_t v) { return s.first < v; });
    return found != subjects.end() && found->first == at ? std::string_view(found->second) : std::string_view();
}

void refusedmail(RunContext& ctx, const std::string& mailfile) {
    auto refused = std::make_shared<MailStore>();
    refused->name = mailfile;
    refused->unfit = true;
    ctx.stores.mail = std::move(refused);
}

}  // namespace tavro
