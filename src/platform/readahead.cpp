#include "platform/readahead.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/env.h"
#include "platform/interrupt.h"
#include "platform/threadhost.h"

namespace tavro::platform {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// Places the taker gives back at a time.
constexpr std::size_t kBatch = 16;

}  // namespace

ReadThreads readthreads(std::string_view setting, unsigned processors, unsigned most, unsigned least) {
    // One processor gains nothing from more threads than the one (a browser
    // gives no threads at all).
    const unsigned top = std::max(most, 1u);
    const unsigned bottom = processors > 1 ? std::clamp(least, 1u, top) : 1u;
    ReadThreads threads{std::clamp(processors, bottom, top), false};
    if (setting.empty()) return threads;
    unsigned n = 0;
    auto [end, err] = std::from_chars(setting.data(), setting.data() + setting.size(), n);
    if (err == std::errc::result_out_of_range) n = kMaxReadThreads;
    else if (err != std::errc() || end != setting.data() + setting.size() || n == 0) {
        threads.invalid = true;
        return threads;
    }
    threads.count = std::min(n, kMaxReadThreads);
    return threads;
}

// Each reading thread holds a file open while it reads; the run's own files
// (the list, the error report, the weapon data, the folders' locks) want a
// few more. With few descriptors to spare the files are read by fewer
// threads, down to one, rather than failing at random as they run out.
constexpr unsigned kOwnDescriptors = 8;

ReadThreads readthreads(unsigned most, unsigned least) {
    ReadThreads threads = readthreads(getenv("TAVRO_THREADS"), processors(), most, least);
    const unsigned spare = sparedescriptors();
    threads.count = std::clamp(spare > kOwnDescriptors ? spare - kOwnDescriptors : 1u, 1u, threads.count);
    return threads;
}

ReadPool::ReadPool(std::size_t count, unsigned threads, ReadLimits limits,
                   std::function<std::size_t(std::size_t)> make)
    : count_(count),
      limits_{std::max<std::size_t>(limits.items, 1), std::max<std::size_t>(limits.bytes, 1)},
      make_(std::move(make)),
      made_(std::make_unique<std::atomic<std::size_t>[]>(limits_.items)),
      waitingfor_(kNone) {
    // No more threads than there can be items in the making.
    const std::size_t n = std::min<std::size_t>({threads, limits_.items, count_});
    threads_.reserve(n);
    for (std::size_t k = 0; k < n; ++k) threads_.emplace_back([this] { work(); });
}

ReadPool::~ReadPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    room_.notify_all();
    for (std::thread& t : threads_) t.join();
}

// An item may be begun while there is one left, its ring place is free, and
// the items not given back do not hold too much. The item the taker waits
// for can always be begun: it gives back all places before it first.
bool ReadPool::may_begin() const {
    return next_ < count_ && next_ < taken_ + limits_.items && bytes_ < limits_.bytes;
}

void ReadPool::work() {
    namereadthread();
    leaveinterruptstomain();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!stop_ && next_ < count_ && !may_begin()) {
            ++sleeping_;
            room_.wait(lock, [this] { return stop_ || next_ >= count_ || may_begin(); });
            --sleeping_;
        }
        if (stop_ || next_ >= count_) return;
        const std::size_t i = next_++;
        lock.unlock();
        const std::size_t bytes = make_(i);
        lock.lock();
        bytes_ += bytes;
        // The flag last: the taker may use the item from the moment it sees
        // it. A taker asleep for it had said so before it looked.
        made_[i % limits_.items].store(bytes + 1);
        if (waitingfor_.load() == i) ready_.notify_one();
    }
}

void ReadPool::wait(std::size_t i) {
    std::atomic<std::size_t>& made = made_[i % limits_.items];
    if (made.load(std::memory_order_acquire) != 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    // The pool may be waiting for the places this taker holds.
    give_back();
    if (sleeping_ > 0) room_.notify_all();
    waitingfor_.store(i);
    ready_.wait(lock, [&] { return made.load() != 0; });
    waitingfor_.store(kNone);
}

// Places go back to the pool in batches, and the pool is woken only once
// half its room is free: a thread woken for one file costs more than
// reading it.
void ReadPool::taken(std::size_t i) {
    std::atomic<std::size_t>& made = made_[i % limits_.items];
    releasedbytes_ += made.load(std::memory_order_relaxed) - 1;
    made.store(0, std::memory_order_relaxed);
    releasedupto_ = i + 1;
    if (releasedupto_ - taken_ < kBatch) return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        give_back();
        wake = sleeping_ > 0 && next_ - taken_ <= limits_.items / 2 && bytes_ <= limits_.bytes / 2;
    }
    if (wake) room_.notify_all();
}

void ReadPool::give_back() {
    taken_ = releasedupto_;
    bytes_ -= releasedbytes_;
    releasedbytes_ = 0;
}

}  // namespace tavro::platform
