// Why a file could not be read or written, for the message on standard
// error that names the file and the reason.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tavro::platform {

// A reason is an errno value (above 0) or one of the program's own refusals.
enum : int {
    kNoFailure = 0,
    kLinkRefused = -1,   // a symbolic link at the name: never written through
    kNotRegular = -2,    // a directory, FIFO, device or socket where a file should be
    kTooLarge = -3,      // larger than the program reads of such a file
    kInUse = -4,         // another program holds it open, and lets no one in
    kWouldWait = -5,     // a file of the system whose reading waits for events
};

// The reason of a failed read, from its errno: every input is opened so
// that a read that would wait fails instead.
int readfailure(int err);

// The reason in words: strerror's for an errno value.
std::string failuretext(int why);

// A file that could not be read or written, carried from the call that
// failed to the one place that says so: the file as the program names it,
// the reason (an errno value or one of the reasons above), and the step
// that failed ("open", "write", "fsync", "rename") where it is known. The
// messages of the program name the step only where they always did: text()
// leaves it out unless asked.
enum class StepShown { no, yes };

struct Failure {
    Failure() = default;
    Failure(std::string file, int why, std::string_view op = {}) : file(std::move(file)), why(why), op(op) {}

    std::string file;
    int why = kNoFailure;
    std::string_view op;  // a literal: it outlives every failure

    // "FILE: REASON", or "FILE: OP: REASON" with the step shown.
    std::string text(StepShown shown = StepShown::no) const;
    // The same failure of the file under the name the program gives it
    // (a work file's "_TAVRO.$$$" for the name it was made under).
    Failure as(std::string name) const { return Failure(std::move(name), why, op); }
};

// The value of a step that makes nothing but is done.
struct Done {};

// A value, or the failure that kept it from being made.
template <class T>
class Expected {
public:
    Expected(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    Expected(Failure failure) : held_(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return held_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    T& operator*() & { return std::get<0>(held_); }
    const T& operator*() const& { return std::get<0>(held_); }
    T&& operator*() && { return std::get<0>(std::move(held_)); }
    T* operator->() { return &std::get<0>(held_); }
    const T* operator->() const { return &std::get<0>(held_); }
    // Only of one that holds no value.
    const Failure& failure() const { return std::get<1>(held_); }

private:
    std::variant<T, Failure> held_;
};

}  // namespace tavro::platform
