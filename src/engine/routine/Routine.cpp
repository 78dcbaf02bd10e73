#include "engine/routine/Routine.h"

void Routine::Begin() {
    if (handle && !handle.done()) BeginHandle(handle);
}

void Routine::BeginHandle(handle_type h) {
    h.promise().waitKind = WaitKind::None;
    h.resume();
}

bool Routine::await_suspend(handle_type parent) {
    // The child starts now, synchronously, and belongs to the parent from here on.
    handle_type child = std::exchange(handle, {});
    BeginHandle(child);
    if (child.done()) {  // finished without waiting: the parent goes straight on
        child.destroy();
        return false;
    }
    parent.promise().waitKind = WaitKind::Child;
    parent.promise().child = child;
    return true;
}

void Routine::Tick(double scaledDelta, double realDelta) {
    if (handle && !handle.done()) TickHandle(handle, scaledDelta, realDelta);
}

void Routine::TickHandle(handle_type h, double scaledDelta, double realDelta) {
    auto& p = h.promise();
    bool resume = false;
    switch (p.waitKind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            resume = true;
            break;
        case WaitKind::Scaled:
            p.remaining -= scaledDelta;
            resume = p.remaining <= 1e-7;
            break;
        case WaitKind::Real:
            p.remaining -= realDelta;
            resume = p.remaining <= 1e-7;
            break;
        case WaitKind::Until:
            resume = !p.until || p.until();
            break;
        case WaitKind::Child:
            if (p.child && !p.child.done()) TickHandle(p.child, scaledDelta, realDelta);
            if (!p.child || p.child.done()) {
                if (p.child) p.child.destroy();
                p.child = {};
                resume = true;
            }
            break;
    }
    if (!resume) return;
    p.waitKind = WaitKind::None;
    p.until = nullptr;
    h.resume();
}
