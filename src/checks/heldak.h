// The checks of AKs on several threads, put out in the AKs' order.
//
// An AK is checked on a checking thread into a context of its own (its
// record, its running totals, a copy of the settings whose working fields
// the rule check uses, a console that holds what it prints), with the same
// table of checks and the same start of each AK as on the run's thread.
// What it prints and finds is held; the run's thread puts it out when the
// AK's turn comes, writing the error report entries then, so that every
// byte and every word to whoever follows the run comes as it would from
// checking the AKs one after the other.
//
// What only the run's thread may do makes the AK one to check again there,
// in its turn: reading an input not read yet (which prints, and may stop
// the run, at that AK), a line on standard error, a key asked for.
#pragma once

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "platform/heldconsole.h"
#include "run/run_context.h"

namespace tavro {

// What the checking threads share: the run, whose inputs they read, and the
// lock that keeps them out while the run's thread checks an AK itself (and
// may read a new input into the run's stores).
class CheckThreads {
public:
    // Made on the run's thread before any checking thread starts.
    explicit CheckThreads(RunContext& run) : run_(run), set_(run.set), files_(run.files), names_(run.con.names()) {}

    // Held while the run's thread checks an AK.
    std::unique_lock<std::shared_mutex> inorder() { return std::unique_lock<std::shared_mutex>(lock_); }

private:
    friend class HeldAk;
    const RunContext& run_;
    // As they were when the AKs' checks began: neither changes after.
    const Settings set_;
    const WorkFiles files_;
    const platform::HostNames names_;
    std::shared_mutex lock_;
};

class HeldAk final : private HeldFindings, private RunObserver {
public:
    explicit HeldAk(const CheckThreads& threads);
    HeldAk(const HeldAk&) = delete;
    HeldAk& operator=(const HeldAk&) = delete;

    // The record to check; the one who checks it fills it.
    AkData& record() { return ctx_.ak; }
    const AkData& record() const { return ctx_.ak; }

    // On a checking thread: every check of the table for the record, held.
    // False when the AK is to be checked on the run's thread instead.
    bool check(CheckThreads& threads);

    // On the run's thread, in the AK's turn: what the checks printed and
    // found, put out as AK `number`'s; an AK with findings has its record
    // copied into ctx.ak for the error report (and is checked again there
    // should the report fail it). True when any check found something.
    bool putout(RunContext& ctx, int number);

private:
    struct Event {
        bool finding;      // an error report entry, else a console finding
        std::string text;  // its detail, or what the console showed
    };

    int finding(int number, std::string_view detail) override;
    void consolefinding(std::string_view text) override;

    platform::HeldConsole con_;
    RunContext ctx_;
    std::vector<Event> events_;
    bool found_ = false;
};

}  // namespace tavro
