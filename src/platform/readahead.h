// Files read ahead of the one thread that uses them, on a small pool of
// threads: items 0, 1, 2, ... are made on the pool, a bounded number ahead of
// the taker, and taken strictly in order. Opening and reading many small files
// is the kernel's work, and several threads do it side by side.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tavro::platform {

// How many threads read ahead. 1 is no pool: the taker makes each item
// itself when it takes it.
struct ReadThreads {
    unsigned count = 1;
    bool invalid = false;  // TAVRO_THREADS was set to something else than a number from 1 on
};

constexpr unsigned kMaxReadThreads = 32;
constexpr unsigned kDefaultReadThreads = 4;
// Threads that check the AKs they read as well: more of them still gain,
// and on few processors more threads than processors keep them busy while
// the run's own thread takes its turn, and files are opened and read.
constexpr unsigned kDefaultCheckThreads = 16;
constexpr unsigned kLeastCheckThreads = 4;

// TAVRO_THREADS when it holds a number from 1 on (at most kMaxReadThreads);
// otherwise one thread per processor the program may run on, at least
// `least` where there are two or more, and at most `most`
// (kDefaultReadThreads: a few threads read files
// as fast as the checks take them, and more of them only get in each
// other's way).
ReadThreads readthreads(unsigned most = kDefaultReadThreads, unsigned least = 1);
// The same from the variable's text (empty: unset) and the processor count.
ReadThreads readthreads(std::string_view setting, unsigned processors, unsigned most = kDefaultReadThreads,
                        unsigned least = 1);

// What may be made ahead of the taker: at most `items` items, and no new item
// is begun while those made and not taken hold `bytes` bytes or more.
struct ReadLimits {
    std::size_t items = 256;
    std::size_t bytes = std::size_t{4} << 20;
};

// The pool without the items: which index is made, which are ready. Each
// index is begun once, in order; the taker waits for them in order too.
//
// The taker's way is free of locks while items are ready: it sees an item
// made by its place's flag, and gives places back to the pool a batch at a
// time. Only when it must wait, or a batch is full, does it take the lock.
class ReadPool {
public:
    // `make(i)` makes item i on a pool thread and tells how many bytes it
    // holds. The threads start at once.
    ReadPool(std::size_t count, unsigned threads, ReadLimits limits, std::function<std::size_t(std::size_t)> make);
    // Stops the threads once the items they are making are made.
    ~ReadPool();
    ReadPool(const ReadPool&) = delete;
    ReadPool& operator=(const ReadPool&) = delete;

    // Blocks until item i (the next one not taken) is made.
    void wait(std::size_t i);
    // The taker is through with item i: its place may be used again.
    void taken(std::size_t i);
    // Whether item i (not taken yet) is made, without waiting.
    bool made(std::size_t i) const {
        return i < count_ && made_[i % limits_.items].load(std::memory_order_acquire) != 0;
    }

private:
    void work();
    bool may_begin() const;
    void give_back();  // with the lock held

    const std::size_t count_;
    const ReadLimits limits_;
    const std::function<std::size_t(std::size_t)> make_;
    // Per ring place: the bytes of its item + 1 once made, 0 before. Set by
    // the pool, read and cleared by the taker.
    const std::unique_ptr<std::atomic<std::size_t>[]> made_;
    std::atomic<std::size_t> waitingfor_;  // the index the taker sleeps for, or none

    // The taker's own: places it is through with, not given back yet.
    std::size_t releasedupto_ = 0;
    std::size_t releasedbytes_ = 0;

    std::mutex mutex_;
    std::condition_variable room_;   // for the pool: places were given back, or stop
    std::condition_variable ready_;  // for the taker: the item it waits for is made
    std::size_t next_ = 0;           // the next index to begin
    std::size_t taken_ = 0;          // places given back: items before this one
    std::size_t bytes_ = 0;          // held by items made and not given back
    unsigned sleeping_ = 0;          // pool threads waiting for room
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// Items 0 to count-1, each made by `make(i, item)` into a place that may
// still hold an earlier item (make overwrites what it needs to; it returns
// the bytes the item holds), taken with take(0), take(1), ... in order. What
// make throws is thrown again by take() for that item. With one thread there
// is no pool: take() makes the item there and then.
template <class Item>
class ReadAhead {
public:
    using Make = std::function<std::size_t(std::size_t, Item&)>;

    // A ring of no more places than there are items: a short run makes none
    // it never uses.
    ReadAhead(std::size_t count, unsigned threads, Make make, ReadLimits limits = {})
        : make_(std::move(make)),
          ring_(threads > 1 ? std::clamp<std::size_t>(limits.items, 1, std::max<std::size_t>(count, 1)) : 1) {
        if (threads > 1 && count > 0) {
            limits.items = ring_.size();
            pool_.emplace(count, threads, limits, [this](std::size_t i) { return makeinto(i); });
        }
    }

    // Item i, made; it stays the taker's until the next take(), which gives
    // its place back to the pool.
    Item& take(std::size_t i) {
        if (!pool_) {
            make_(i, ring_[0].item);
            return ring_[0].item;
        }
        if (taking_) pool_->taken(i - 1);
        taking_ = true;
        pool_->wait(i);
        Place& place = ring_[i % ring_.size()];
        // The next item was made on another processor: it is fetched into
        // this one's cache while the taker works on this one.
        if (pool_->made(i + 1)) {
            const char* next = reinterpret_cast<const char*>(&ring_[(i + 1) % ring_.size()]);
            for (std::size_t at = 0; at < sizeof(Place); at += 64) __builtin_prefetch(next + at);
        }
        if (place.failed) std::rethrow_exception(std::exchange(place.failed, nullptr));
        return place.item;
    }

private:
    struct Place {
        Item item{};
        std::exception_ptr failed;
    };

    // On a pool thread; the place is the taker's again only once the pool
    // has marked the item made.
    std::size_t makeinto(std::size_t i) {
        Place& place = ring_[i % ring_.size()];
        try {
            return make_(i, place.item);
        } catch (...) {
            place.failed = std::current_exception();
            return 0;
        }
    }

    const Make make_;
    std::vector<Place> ring_;
    bool taking_ = false;           // the taker holds an item
    std::optional<ReadPool> pool_;  // last: its threads stop before the ring goes
};

}  // namespace tavro::platform
