// Two followers of one run (the report and the replies), each told every
// event in the order of the run.
#pragma once

#include "run/runobserver.h"

namespace tavro {

// Passes the events of a run on to two observers, which lets both follow a run whose context has
// room for a single observer pointer. Each override makes the same call on the first observer and
// then on the second, with unchanged arguments. An event added to RunObserver needs its own
// override here to reach them.
class ObserverTee : public RunObserver {
public:
    ObserverTee(RunObserver& first, RunObserver& second) : a_(first), b_(second) {}

    // The comma operator fixes the order: the second observer is called once the first has
    // returned, and not at all if the first throws.
    void definitionfile(std::string_view path) override { a_.definitionfile(path), b_.definitionfile(path); }
    void tournament(std::string_view title) override { a_.tournament(title), b_.tournament(title); }
    void mailscan(MailPass pass, std::string_view mailfile) override {
        a_.mailscan(pass, mailfile), b_.mailscan(pass, mailfile);
    }
    void mail(std::string_view sender, std::string_view date, std::string_view subject) override {
        a_.mail(sender, date, subject), b_.mail(sender, date, subject);
    }
    void mailorigin(const MailOrigin& origin) override { a_.mailorigin(origin), b_.mailorigin(origin); }
    void akbegin(const AkBegin& ak) override { a_.akbegin(ak), b_.akbegin(ak); }
    void akname(std::string_view name) override { a_.akname(name), b_.akname(name); }
    void finding(int number, std::string_view listline, std::string_view detail, bool written) override {
        a_.finding(number, listline, detail, written), b_.finding(number, listline, detail, written);
    }
    void consolefinding(std::string_view text) override { a_.consolefinding(text), b_.consolefinding(text); }
    void listed(std::string_view line) override { a_.listed(line), b_.listed(line); }
    void akend(AkFate fate) override { a_.akend(fate), b_.akend(fate); }
    void notsaved(std::string_view file) override { a_.notsaved(file), b_.notsaved(file); }

private:
    // Held by reference and not owned, so both observers must outlive the tee.
    RunObserver& a_;
    RunObserver& b_;
};

}  // namespace tavro
