#include "platform/readahead.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/env.h"

namespace tavro::platform {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The processors this process may run on (a container or taskset may give
// it fewer than the machine has).
unsigned processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace

ReadThreads readthreads(std::string_view setting, unsigned processors) {
    ReadThreads threads{std::clamp(processors, 1u, kMaxReadThreads), false};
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

ReadThreads readthreads() { return readthreads(getenv("TAVRO_THREADS"), processors()); }

ReadPool::ReadPool(std::size_t count, unsigned threads, ReadLimits limits,
                   std::function<std::size_t(std::size_t)> make)
    : count_(count),
      limits_{std::max<std::size_t>(limits.items, 1), std::max<std::size_t>(limits.bytes, 1)},
      make_(std::move(make)),
      waitingfor_(kNone),
      made_(limits_.items, 0) {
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
// the items waiting for the taker do not hold too much. The item the taker
// waits for is always begun: all before it are taken, so nothing is held.
bool ReadPool::maybegin() const {
    return next_ < count_ && next_ < taken_ + limits_.items && bytes_ < limits_.bytes;
}

void ReadPool::work() {
    ::pthread_setname_np(::pthread_self(), "tavro-read");
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!stop_ && next_ < count_ && !maybegin()) {
            ++sleeping_;
            room_.wait(lock, [this] { return stop_ || next_ >= count_ || maybegin(); });
            --sleeping_;
        }
        if (stop_ || next_ >= count_) return;
        const std::size_t i = next_++;
        lock.unlock();
        const std::size_t bytes = make_(i);
        lock.lock();
        bytes_ += bytes;
        made_[i % made_.size()] = bytes + 1;
        if (waitingfor_ == i) ready_.notify_one();
    }
}

void ReadPool::wait(std::size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    waitingfor_ = i;
    ready_.wait(lock, [&] { return made_[i % made_.size()] != 0; });
    waitingfor_ = kNone;
}

// The pool is woken once half its room is free again, not for every item
// taken: a thread woken for one file costs more than reading it.
void ReadPool::taken(std::size_t i) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::size_t& made = made_[i % made_.size()];
        bytes_ -= made - 1;
        made = 0;
        taken_ = i + 1;
        wake = sleeping_ > 0 && next_ - taken_ <= limits_.items / 2 && bytes_ <= limits_.bytes / 2;
    }
    if (wake) room_.notify_all();
}

}  // namespace tavro::platform
