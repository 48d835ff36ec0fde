#include "checks/heldak.h"

#include "checks/akchecks.h"
#include "listing/errorreport.h"
#include "platform/exit.h"

namespace tavro {

HeldAk::HeldAk(const CheckThreads& threads) : con_(threads.names_), ctx_(con_) {
    ctx_.set = threads.set_;
    ctx_.files = threads.files_;
    ctx_.held = this;
    ctx_.observer = this;
}

bool HeldAk::check(CheckThreads& threads) {
    con_.clear();
    events_.clear();
    found_ = false;
    std::shared_lock<std::shared_mutex> lock(threads.lock_);
    // The run's stores as they are now; a pointer that has not changed is
    // not copied, which would count its owners up and down on every thread.
    const InputStores& stores = threads.run_.stores;
    if (ctx_.stores.catalogs != stores.catalogs) ctx_.stores.catalogs = stores.catalogs;
    if (ctx_.stores.weapons != stores.weapons) ctx_.stores.weapons = stores.weapons;
    if (ctx_.stores.gamelog != stores.gamelog) ctx_.stores.gamelog = stores.gamelog;
    beginak(ctx_);
    try {
        // The AK's number is only known in its turn; it goes into the
        // entries when they are written.
        found_ = checkak(ctx_, -1);
    } catch (const InputNotRead&) {
        return false;
    } catch (const platform::ProgramExit&) {
        // Where a check stops the run, it stops it in the AK's turn.
        return false;
    }
    return !con_.strayed();
}

int HeldAk::finding(int /*number*/, std::string_view detail) {
    events_.push_back({true, std::string(detail)});
    return 0;
}

void HeldAk::consolefinding(std::string_view text) { events_.push_back({false, std::string(text)}); }

namespace {

// The checks of an AK done again on the run's thread after entry `failed`
// of those held could not be written: a check goes on differently after an
// entry that failed. What was put out already is not put out again: the
// entries up to that one and the console findings told before it.
class Again final : public HeldFindings, public RunObserver {
public:
    Again(RunContext& ctx, std::size_t failed, std::size_t told)
        : ctx_(ctx), failed_(failed), told_(told), observer_(ctx.observer) {}

    int finding(int number, std::string_view detail) override {
        const std::size_t k = entries_++;
        if (k < failed_) return 0;
        if (k == failed_) return -1;
        ctx_.held = nullptr;
        ctx_.observer = observer_;
        const int result = reportfinding(ctx_, number, detail);
        ctx_.held = this;
        ctx_.observer = this;
        return result;
    }
    void consolefinding(std::string_view text) override {
        if (consoled_++ < told_) return;
        ctx_.observer = observer_;
        ctx_.watcher().consolefinding(text);
        ctx_.observer = this;
    }

private:
    RunContext& ctx_;
    const std::size_t failed_;
    const std::size_t told_;
    RunObserver* const observer_;
    std::size_t entries_ = 0;
    std::size_t consoled_ = 0;
};

}  // namespace

bool HeldAk::putout(RunContext& ctx, int number) {
    std::size_t entries = 0;
    std::size_t told = 0;
    bool inrecord = false;
    for (const Event& e : events_) {
        if (!e.finding) {
            ctx.watcher().consolefinding(e.text);
            ++told;
            continue;
        }
        // An error report entry names the AK from the record the run's
        // checks see.
        if (!inrecord) {
            ctx.ak = ctx_.ak;
            inrecord = true;
        }
        if (reportfinding(ctx, number, e.text) != 0) {
            // Every input the AK needs is read by now: checking it again
            // reads none.
            Again again(ctx, entries, told);
            RunObserver* const observer = ctx.observer;
            ctx.held = &again;
            ctx.observer = &again;
            bool found = false;
            try {
                beginak(ctx);
                found = checkak(ctx, number);
            } catch (...) {
                ctx.held = nullptr;
                ctx.observer = observer;
                throw;
            }
            ctx.held = nullptr;
            ctx.observer = observer;
            return found;
        }
        ++entries;
    }
    if (!con_.held().empty()) ctx.con.write(con_.held());
    return found_;
}

}  // namespace tavro
