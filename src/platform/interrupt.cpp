// The table of unfinished files: blocks of slots, each slot holding a name
// or nothing. The main thread adds and drops names under the table's lock;
// a signal handler, which runs on the main thread (the other threads leave
// the signals to it), reads the slots without it; Windows' handler, on a
// thread of its own, with it.
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/interrupt.h"

namespace tavro::platform {

namespace {

constexpr long kSlotsPerBlock = 256;
constexpr long kBlocks = 1024;  // 262144 names at once; more go unguarded

struct Block {
    std::array<std::atomic<char*>, kSlotsPerBlock> names{};
};

// Zero-initialised before main: the handler may read it at any moment.
std::array<std::atomic<Block*>, kBlocks> gBlocks{};

struct Book {
    std::mutex mutex;
    std::vector<long> free;  // slots given back
    long used = 0;           // slots ever handed out
};

Book& book() {
    static Book b;
    return b;
}

std::atomic<char*>* slotat(long slot) {
    Block* block = gBlocks[static_cast<std::size_t>(slot / kSlotsPerBlock)].load(std::memory_order_acquire);
    return &block->names[static_cast<std::size_t>(slot % kSlotsPerBlock)];
}

}  // namespace

Unfinished::Unfinished(std::string_view hostname) {
    char* name = new char[hostname.size() + 1];
    std::memcpy(name, hostname.data(), hostname.size());
    name[hostname.size()] = '\0';
    Book& b = book();
    std::lock_guard<std::mutex> lock(b.mutex);
    long slot;
    if (!b.free.empty()) {
        slot = b.free.back();
        b.free.pop_back();
    } else {
        if (b.used >= kSlotsPerBlock * kBlocks) {
            delete[] name;
            return;
        }
        slot = b.used++;
        auto& block = gBlocks[static_cast<std::size_t>(slot / kSlotsPerBlock)];
        if (!block.load(std::memory_order_relaxed)) block.store(new Block, std::memory_order_release);
    }
    // Written whole before it is published.
    slotat(slot)->store(name, std::memory_order_release);
    slot_ = slot;
}

Unfinished& Unfinished::operator=(Unfinished&& other) noexcept {
    if (this != &other) {
        finished();
        slot_ = other.slot_;
        other.slot_ = -1;
    }
    return *this;
}

void Unfinished::finished() {
    if (slot_ < 0) return;
    Book& b = book();
    std::lock_guard<std::mutex> lock(b.mutex);
    // Taken out of the table before it is freed: a handler that runs from
    // here on sees nothing in the slot.
    char* name = slotat(slot_)->exchange(nullptr, std::memory_order_acq_rel);
    delete[] name;
    b.free.push_back(slot_);
    slot_ = -1;
}

void eachunfinished(void (*remove)(const char* hostname), Hold hold) {
    if (hold == Hold::lock) book().mutex.lock();  // never given back: the process ends
    for (const auto& entry : gBlocks) {
        const Block* block = entry.load(std::memory_order_acquire);
        if (!block) break;
        for (const auto& slot : block->names) {
            if (const char* name = slot.load(std::memory_order_acquire)) remove(name);
        }
    }
}

}  // namespace tavro::platform
