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

bool Routine::Passed(promise_type& p, double scaledDelta, double realDelta) {
    if (p.waitKind == WaitKind::Until) return !p.until || p.until();
    if (p.child && !p.child.done()) TickHandle(p.child, scaledDelta, realDelta);
    if (p.child && !p.child.done()) return false;
    if (p.child) p.child.destroy();
    p.child = {};
    return true;
}
