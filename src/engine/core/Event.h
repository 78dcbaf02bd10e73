#pragma once
// Multicast callbacks raised synchronously. Subscribing returns a Subscription that unsubscribes
// when it is destroyed, so a listener that keeps its subscriptions as members is never called
// after it is gone. An event destroyed before its subscriptions leaves them harmless.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel(std::move(other.cancel)) { other.cancel = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel = std::move(other.cancel);
            other.cancel = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel) {
            auto c = std::move(cancel);
            cancel = nullptr;
            c();
        }
    }
    bool Active() const { return static_cast<bool>(cancel); }

private:
    std::function<void()> cancel;
};

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : slots(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The owner, when given, is checked before each call: a removed owner is never called even if
    // it forgot to keep its subscription.
    [[nodiscard]] Subscription Subscribe(const Object* owner, Callback callback) {
        return Add(owner ? owner->Life() : LifeToken{}, std::move(callback));
    }
    [[nodiscard]] Subscription Subscribe(Callback callback) { return Add(LifeToken{}, std::move(callback)); }

    // Calls every subscriber in subscription order. Subscribers added during the call wait for the next one.
    void Invoke(Args... args) {
        auto keep = slots;  // a subscriber may destroy the event's owner
        const size_t count = keep->entries.size();
        keep->depth++;
        for (size_t i = 0; i < count && i < keep->entries.size(); i++) {
            auto& e = keep->entries[i];
            if (e.removed) continue;
            if (e.owner && !e.owner->alive) continue;
            Callback cb = e.callback;  // the entry may move while the callback runs
            cb(args...);
        }
        keep->depth--;
        if (keep->depth == 0 && keep->dirty) keep->Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    bool HasSubscribers() const {
        for (auto& e : slots->entries)
            if (!e.removed && (!e.owner || e.owner->alive)) return true;
        return false;
    }
    void Clear() {
        for (auto& e : slots->entries) e.removed = true;
        slots->dirty = true;
        if (slots->depth == 0) slots->Compact();
    }

private:
    struct Entry {
        uint64_t id;
        LifeToken owner;
        Callback callback;
        bool removed = false;
    };
    struct Slots {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
        int depth = 0;
        bool dirty = false;
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
            dirty = false;
        }
    };

    Subscription Add(LifeToken owner, Callback callback) {
        const uint64_t id = slots->nextId++;
        slots->entries.push_back(Entry{id, std::move(owner), std::move(callback)});
        std::weak_ptr<Slots> weak = slots;
        return Subscription([weak, id] {
            auto s = weak.lock();
            if (!s) return;
            for (auto& e : s->entries)
                if (e.id == id) e.removed = true;
            s->dirty = true;
            if (s->depth == 0) s->Compact();
        });
    }

    std::shared_ptr<Slots> slots;
};
