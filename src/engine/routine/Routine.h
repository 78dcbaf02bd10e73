#pragma once
// Resumable routines. A routine is a coroutine returning Routine; it is owned by the component that
// started it and ends with it. Inside, co_await one of:
//   WaitSeconds(s)      scaled game time (never ends while the time scale is 0)
//   WaitRealSeconds(s)  real time
//   NextFrame()         the next frame
//   WaitUntil(pred)     the first frame pred() is true
//   another Routine     runs it to its end first
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Coro.h"

enum class WaitKind { None, NextFrame, Scaled, Real, Until, Child };

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double remaining = 0;
        std::function<bool()> until;
        handle_type child;  // a routine this one waits for; owned here while it runs

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(handle_type h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }

    // Runs until the first wait (the synchronous start of a routine).
    void Begin();
    // Advances one frame: checks the current wait and resumes when it has passed.
    void Tick(double scaledDelta, double realDelta) {
        if (handle && !handle.done()) TickHandle(handle, scaledDelta, realDelta);
    }

    // Awaiting a routine inside another runs it as a child.
    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(handle_type parent);
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    // Kept in the header: every running routine passes through here each frame, and most only
    // wait a frame or count down a wait.
    static void TickHandle(handle_type h, double scaledDelta, double realDelta) {
        auto& p = h.promise();
        switch (p.waitKind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                break;
            case WaitKind::Scaled:
                p.remaining -= scaledDelta;
                if (!(p.remaining <= 1e-7)) return;
                break;
            case WaitKind::Real:
                p.remaining -= realDelta;
                if (!(p.remaining <= 1e-7)) return;
                break;
            case WaitKind::Until:
            case WaitKind::Child:
                if (!Passed(p, scaledDelta, realDelta)) return;
                break;
        }
        p.waitKind = WaitKind::None;
        p.until = nullptr;
        h.resume();
    }
    // Whether a wait for a condition or a child routine is over (the child is ticked first).
    static bool Passed(promise_type& p, double scaledDelta, double realDelta);
    static void BeginHandle(handle_type h);

    handle_type handle;
};

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept {
        h.promise().waitKind = WaitKind::Scaled;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept {
        h.promise().waitKind = WaitKind::Real;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept { h.promise().waitKind = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::handle_type h) {
        h.promise().waitKind = WaitKind::Until;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};
