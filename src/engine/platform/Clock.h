#pragma once
// The local clock, injected so tests and scripts can move it. Ticks are 100 ns since 1 January of year 1.
#include <chrono>
#include <cstdint>

constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks between 0001-01-01 and the Unix epoch 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowTicks() const = 0;
    // Moves the clock (the debug panel's clock jumps); false for a clock that cannot be moved.
    virtual bool Shift(int64_t /*ticks*/) { return false; }
};

// Wall time in the local zone, plus an offset the runner's `clock` command moves.
class SystemClock : public Clock {
public:
    int64_t offsetTicks = 0;

    int64_t NowTicks() const override {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
        return kUnixEpochTicks + unixTicks + LocalOffsetTicks() + offsetTicks;
    }
    bool Shift(int64_t ticks) override {
        offsetTicks += ticks;
        return true;
    }

private:
    static int64_t LocalOffsetTicks();
};

// A clock that only moves when told to (tests, deterministic runs).
class ManualClock : public Clock {
public:
    int64_t ticks = kUnixEpochTicks + 1'800'000'000LL * kTicksPerSecond;  // some fixed moment in 2027
    int64_t NowTicks() const override { return ticks; }
    bool Shift(int64_t by) override {
        ticks += by;
        return true;
    }
    void AdvanceSeconds(double seconds) { ticks += static_cast<int64_t>(seconds * kTicksPerSecond); }
};
