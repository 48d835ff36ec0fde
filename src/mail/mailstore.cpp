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
    std::vector<mailbox::ReplyHeaders> replyheaders;
    bool internet = false;
    // Internet mail comes as the capture text of its messages; any other
    // file is a captured mail file, read as DOS text (converted when it was
    // written in UTF-8).
    if (std::optional<mailbox::MailFormat> format = internetmail(mailfile, ctx.con.names())) {
        if (std::optional<mailbox::Capture> capture = mailbox::capturetext(ctx.con, mailfile, *format)) {
            text = std::move(capture->text);
            subjects = std::move(capture->subjects);
            replyheaders = std::move(capture->replyheaders);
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
    fresh->replyheaders = std::move(replyheaders);
    store = std::move(fresh);
    return static_cast<const MailStore*>(store.get());
}

namespace {

// The index of the message whose header line is `headerline`, or -1.
std::ptrdiff_t messageat(const MailStore& mail, std::string_view headerline) {
    const auto& subjects = mail.subjects;
    const std::string& text = mail.text;
    if (subjects.empty() || headerline.data() < text.data() || headerline.data() > text.data() + text.size()) return -1;
    const std::size_t at = static_cast<std::size_t>(headerline.data() - text.data());
    auto found = std::lower_bound(subjects.begin(), subjects.end(), at,
                                  [](const std::pair<std::size_t, std::string>& s, std::size_t v) { return s.first < v; });
    return found != subjects.end() && found->first == at ? found - subjects.begin() : -1;
}

}  // namespace

std::string_view MailStore::subjectat(std::string_view headerline) const {
    const std::ptrdiff_t i = messageat(*this, headerline);
    return i < 0 ? std::string_view() : std::string_view(subjects[static_cast<std::size_t>(i)].second);
}

const mailbox::ReplyHeaders* MailStore::replyheadersat(std::string_view headerline) const {
    const std::ptrdiff_t i = messageat(*this, headerline);
    return i < 0 || static_cast<std::size_t>(i) >= replyheaders.size() ? nullptr
                                                                        : &replyheaders[static_cast<std::size_t>(i)];
}

void refusedmail(RunContext& ctx, const std::string& mailfile) {
    auto refused = std::make_shared<MailStore>();
    refused->name = mailfile;
    refused->unfit = true;
    ctx.stores.mail = std::move(refused);
}

}  // namespace tavro
