/*
 * Keeps a mail's text as blocks that a scan can read while a thread is still adding more. Whole
 * texts and finished captures are stored at once; an mbox stream is gathered in pending_ and
 * published block by block. Headers are found again by the address of their first byte, so lookups
 * need views into the blocks themselves.
 */
#include "mail/mailtext.h"

#include <utility>

namespace tavro {

MailText::MailText(std::string whole) { blocks_.push_back(std::move(whole)); }

MailText::MailText(mailbox::Capture capture) {
    pending_ = std::move(capture);
    publish();
}

MailText::MailText(std::unique_ptr<mailbox::MboxStream> stream) : ended_(false), stream_(std::move(stream)), said_(false) {
    reader_ = std::thread([this] {
        std::exception_ptr failure;
        try {
            stream_->run([this](mailbox::Capture&& stretch) { add(std::move(stretch)); });
        } catch (...) {
            // An exception leaving the thread would terminate the program, so it is kept for
            // finish() to rethrow on the caller's thread.
            failure = std::current_exception();
        }
        end(failure);
    });
}

MailText::~MailText() {
    if (reader_.joinable()) reader_.join();
}

void MailText::add(mailbox::Capture&& stretch) {
    std::lock_guard<std::mutex> lock(lock_);
    mailbox::append(pending_, std::move(stretch));
    // Text that stops mid-line stays pending, because MailLines never joins a line across two
    // blocks.
    if (pending_.text.ends_with('\n')) publish();
}

// Called with the lock held, or before the text is shared.
void MailText::publish() {
    if (pending_.text.empty()) return;
    const std::string& block = blocks_.emplace_back(std::move(pending_.text));
    for (std::size_t i = 0; i < pending_.subjects.size(); ++i) {
        // Offsets count from the start of the pending text, which becomes this block: offset 120
        // is keyed as data() + 120. Published blocks must therefore never move or change.
        messages_.emplace(block.data() + pending_.subjects[i].first, subjects_.size());
        subjects_.push_back(std::move(pending_.subjects[i].second));
        replyheaders_.push_back(i < pending_.replyheaders.size() ? std::move(pending_.replyheaders[i])
                                                                 : mailbox::ReplyHeaders{});
    }
    pending_ = mailbox::Capture{};
    grown_.notify_all();
}

void MailText::end(std::exception_ptr failure) {
    std::lock_guard<std::mutex> lock(lock_);
    // A last line without a line feed is still pending here and goes out before ended_ releases
    // the waiting readers.
    publish();
    failure_ = failure;
    ended_ = true;
    grown_.notify_all();
}

const std::string* MailText::block(std::size_t i) const {
    std::unique_lock<std::mutex> lock(lock_);
    grown_.wait(lock, [&] { return ended_ || i < blocks_.size(); });
    return i < blocks_.size() ? &blocks_[i] : nullptr;
}

void MailText::finish(platform::Console& con) const {
    {
        std::unique_lock<std::mutex> lock(lock_);
        grown_.wait(lock, [&] { return ended_; });
    }
    if (said_) return;
    said_ = true;
    stream_->sayon(con);
    if (failure_) std::rethrow_exception(failure_);
}

std::string_view MailText::subjectat(std::string_view headerline) const {
    std::lock_guard<std::mutex> lock(lock_);
    const auto found = messages_.find(headerline.data());
    return found == messages_.end() ? std::string_view() : std::string_view(subjects_[found->second]);
}

const mailbox::ReplyHeaders* MailText::replyheadersat(std::string_view headerline) const {
    std::lock_guard<std::mutex> lock(lock_);
    const auto found = messages_.find(headerline.data());
    return found == messages_.end() ? nullptr : &replyheaders_[found->second];
}

}  // namespace tavro
