#include "api/kept_by_version.h"
#include "storage/fresh_read.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

using namespace veltan::portal;

namespace {

struct Value {
    int number = 0;
    Millis goodUntil = std::numeric_limits<Millis>::max();
};

// Holds a read until the test lets it go, so callers can be made to arrive during it.
class HeldRead {
public:
    int operator()() {
        const int number = ++reads;
        started.count_down();
        while (!released) {
            std::this_thread::yield();
        }
        return number;
    }
    std::atomic<int> reads = 0;
    std::atomic<bool> released = false;
    std::latch started{1};
};

} // namespace

// However many requests ask at once for an answer nobody has built, one builds it and the others
// get the very same answer.
TEST(KeptByVersion, RequestsArrivingTogetherCostOneBuild) {
    KeptByVersion<Value> kept;
    std::atomic<int> builds = 0;
    std::latch go(16);
    std::vector<std::shared_ptr<const Value>> got(16);
    std::vector<std::thread> requests;
    for (int i = 0; i < 16; ++i) {
        requests.emplace_back([&, i] {
            go.arrive_and_wait();
            got[i] = kept.get("k", DataVersion{1, 0, 0, 0, 0}, 0, [&] {
                ++builds;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return std::make_shared<const Value>(Value{7});
            });
        });
    }
    for (auto& request : requests) {
        request.join();
    }
    EXPECT_EQ(builds, 1);
    for (const auto& value : got) {
        EXPECT_EQ(value, got[0]);
    }
}

// A caller that arrives while a read is under way must not take that read's result (it may have
// started before a write the caller already saw committed): it gets the next read, which it
// shares with everybody else who arrived meanwhile.
TEST(FreshRead, ACallerArrivingDuringAReadGetsTheNextOneSharedWithTheOthers) {
    FreshRead<int> fresh;
    HeldRead held;
    int first = 0;
    std::thread early([&] { first = fresh.get(std::ref(held)); });
    held.started.wait();

    std::vector<int> late(8);
    std::vector<std::thread> callers;
    std::latch arrived(8);
    for (int i = 0; i < 8; ++i) {
        callers.emplace_back([&, i] {
            arrived.count_down();
            late[i] = fresh.get([&] { return ++held.reads; });
        });
    }
    arrived.wait();
    // Time for every caller to get from the latch into its wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    held.released = true;
    early.join();
    for (auto& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(held.reads, 2);
    for (const int value : late) {
        EXPECT_EQ(value, 2);
    }
}

TEST(FreshRead, AFailedReadFailsItsCallersAndTheNextCallerReadsAgain) {
    FreshRead<int> fresh;
    EXPECT_THROW(fresh.get([]() -> int { throw std::runtime_error("database gone"); }),
                 std::runtime_error);
    EXPECT_EQ(fresh.get([] { return 3; }), 3);
}
