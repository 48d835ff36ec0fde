// The read-ahead pool: items come in order whatever the threads, no more are
// made ahead than the limits allow, what making one throws reaches its
// taker, and a taker that stops early stops the pool.
#include "platform/readahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tavro::platform {
namespace {

struct Item {
    std::size_t index = 0;
    std::string text;
};

TEST(ReadAhead, ItemsComeInOrderWithAnyNumberOfThreads) {
    for (unsigned threads : {1u, 2u, 3u, 8u, 32u}) {
        ReadAhead<Item> ahead(1000, threads, [](std::size_t i, Item& item) {
            item.index = i;
            item.text = std::string(i % 50, 'x');  // the place's earlier text is written over
            return item.text.size();
        }, ReadLimits{16, 256});
        for (std::size_t i = 0; i < 1000; ++i) {
            const Item& item = ahead.take(i);
            ASSERT_EQ(item.index, i) << threads << " threads";
            ASSERT_EQ(item.text, std::string(i % 50, 'x')) << threads << " threads";
        }
    }
}

// How far ahead of the taker items were begun, with these limits and items
// of `size` bytes, on six threads.
std::size_t mostahead(ReadLimits limits, std::size_t size) {
    std::atomic<std::size_t> taken{0};
    std::atomic<std::size_t> most{0};
    ReadAhead<Item> ahead(2000, 6, [&](std::size_t i, Item& item) {
        std::size_t ahead = i + 1 - taken.load();
        std::size_t seen = most.load();
        while (ahead > seen && !most.compare_exchange_weak(seen, ahead)) {
        }
        item.index = i;
        return size;
    }, limits);
    for (std::size_t i = 0; i < 2000; ++i) {
        if (ahead.take(i).index != i) return 0;
        taken.store(i);  // item i is held until the next take()
        if (i % 7 == 0) std::this_thread::yield();
    }
    return most.load();
}

TEST(ReadAhead, NoMoreAheadThanTheLimits) {
    // By count: the ring's places.
    EXPECT_LE(mostahead(ReadLimits{8, std::size_t{1} << 30}, 100), 8u + 1);
    // By bytes: ten items of 100 bytes, and those the threads had begun.
    const std::size_t bybytes = mostahead(ReadLimits{1000, 1000}, 100);
    EXPECT_GT(bybytes, 0u);
    EXPECT_LE(bybytes, 10u + 6 + 1);
}

TEST(ReadAhead, WhatMakingThrowsReachesTheTakerOfThatItem) {
    for (unsigned threads : {1u, 4u}) {
        ReadAhead<Item> ahead(100, threads, [](std::size_t i, Item& item) -> std::size_t {
            if (i == 37) throw std::runtime_error("item 37");
            item.index = i;
            return 1;
        });
        for (std::size_t i = 0; i < 37; ++i) EXPECT_EQ(ahead.take(i).index, i);
        try {
            ahead.take(37);
            ADD_FAILURE() << "item 37 was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item 37") << threads << " threads";
        }
    }
}

TEST(ReadAhead, TakerThatStopsEarlyStopsThePool) {
    std::atomic<std::size_t> made{0};
    {
        ReadAhead<Item> ahead(100000, 8, [&](std::size_t i, Item& item) {
            item.index = i;
            ++made;
            return std::size_t{1};
        }, ReadLimits{32, 1 << 20});
        for (std::size_t i = 0; i < 10; ++i) ASSERT_EQ(ahead.take(i).index, i);
    }
    // Gone without waiting for the rest: no more than a window ahead was made.
    EXPECT_LE(made.load(), 10u + 32u + 1u);
}

TEST(ReadAhead, OneThreadMakesEachItemInTheTakersThreadAsItIsTaken) {
    std::vector<std::size_t> order;
    const std::thread::id taker = std::this_thread::get_id();
    bool elsewhere = false;
    ReadAhead<Item> ahead(5, 1, [&](std::size_t i, Item& item) {
        order.push_back(i);
        elsewhere = elsewhere || std::this_thread::get_id() != taker;
        item.index = i;
        return std::size_t{1};
    });
    for (std::size_t i = 0; i < 3; ++i) ahead.take(i);
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FALSE(elsewhere);
}

struct ThreadsCase {
    const char* setting;
    unsigned processors;
    unsigned count;
    bool invalid;
};

TEST(ReadThreads, FromTheSettingOrTheProcessors) {
    const ThreadsCase cases[] = {
        {"", 15, kDefaultReadThreads, false},  {"", 1, 1, false},  {"", 2, 2, false},
        {"1", 15, 1, false},  {"4", 2, 4, false},      {"999", 15, kMaxReadThreads, false},
        {"99999999999999999999", 4, kMaxReadThreads, false},
        {"0", 3, 3, true},    {"abc", 3, 3, true},     {"-2", 3, 3, true},
        {"4x", 3, 3, true},   {" 4", 3, 3, true},      {"abc", 9, kDefaultReadThreads, true},
    };
    for (const ThreadsCase& c : cases) {
        const ReadThreads got = readthreads(c.setting, c.processors);
        EXPECT_EQ(got.count, c.count) << "'" << c.setting << "' " << c.processors;
        EXPECT_EQ(got.invalid, c.invalid) << "'" << c.setting << "' " << c.processors;
    }
}

// Threads that check the AKs as well take one processor each, up to their
// own most, and are never fewer than their least on two processors or
// more (one processor, a browser's among them, has one); a setting decides
// as for reading.
TEST(ReadThreads, CheckingThreadsTakeMoreProcessors) {
    const ThreadsCase cases[] = {
        {"", 15, 15, false}, {"", 64, kDefaultCheckThreads, false}, {"", 5, 5, false},
        {"", 2, kLeastCheckThreads, false}, {"", 1, 1, false},
        {"2", 15, 2, false}, {"1", 2, 1, false}, {"x", 15, 15, true}, {"x", 2, kLeastCheckThreads, true},
    };
    for (const ThreadsCase& c : cases) {
        const ReadThreads got = readthreads(c.setting, c.processors, kDefaultCheckThreads, kLeastCheckThreads);
        EXPECT_EQ(got.count, c.count) << "'" << c.setting << "' " << c.processors;
        EXPECT_EQ(got.invalid, c.invalid) << "'" << c.setting << "' " << c.processors;
    }
}

}  // namespace
}  // namespace tavro::platform
