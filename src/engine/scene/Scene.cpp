#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/scene/Engine.h"

Scene::Scene(Engine* e, int index, std::string n) : buildIndex(index), name(std::move(n)), engine(e) {}

Scene::~Scene() { Shutdown(); }

GameObject* Scene::CreateObject(const std::string& objectName, GameObject* parent) {
    auto object = std::make_unique<GameObject>();
    GameObject* raw = object.get();
    raw->name = objectName;
    raw->scene = this;
    raw->sceneSlot = objects.size();
    objects.push_back(std::move(object));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void Scene::Register(Component* c) {
    c->sceneRef = this;
    c->engineRef = engine;
    c->timeRef = engine ? &engine->time : nullptr;
    c->registryIndex = components.size();
    components.push_back(c);
    for (int b = 0; b < 3; b++) {
        c->beatSlot[b] = beatCallers[b].size();
        beatCallers[b].push_back(c);
        beatLive[b].Grow(beatCallers[b].size());
    }
    c->typeBucket = BucketOf(typeid(*c));
    c->bucketSlot = buckets[c->typeBucket].size();
    buckets[c->typeBucket].push_back(c);
    RunSystems(kComponentAdded, SceneSystem::kComponentAddedHook, [c](SceneSystem* s) { s->OnComponentAdded(c); });
    WakeAndEnable(c);
}

size_t Scene::BucketOf(const std::type_info& type) {
    if (auto known = bucketAt.find(&type); known != bucketAt.end()) return known->second;
    auto [bucket, isNew] = bucketOfType.try_emplace(std::type_index(type), buckets.size());
    if (isNew) buckets.emplace_back();
    bucketAt.emplace(&type, bucket->second);
    return bucket->second;
}

void Scene::WakeAndEnable(Component* c) {
    if (c->removed) return;
    if (active && !c->woke && c->gameObject->activeInHierarchy()) {
        c->woke = true;
        c->Wake();
    }
    RefreshEnabled(c);
}

void Scene::RefreshEnabled(Component* c) {
    if (c->removed) return;
    const bool should = active && !shuttingDown && c->woke && c->isEnabled && c->gameObject->activeInHierarchy();
    if (should && !c->enabledState) {
        c->enabledState = true;
        MarkLive(c);
        c->OnEnable();
        if (!c->started && !c->queuedStart) {
            c->queuedStart = true;
            pendingStart.push_back(c);
        }
    } else if (!should && c->enabledState) {
        c->enabledState = false;
        MarkLive(c);
        c->StopAllRoutines();
        c->OnDisable();
    }
}

void Scene::MarkLive(Component* c) {
    const bool live = c->enabledState && c->started && !c->removed;
    for (int b = 0; b < 3; b++)
        if (c->beatSlot[b] < beatCallers[b].size() && beatCallers[b][c->beatSlot[b]] == c)
            beatLive[b].Set(c->beatSlot[b], live && !(b == 0 && c->updateResting));
}

void Scene::Activate() {
    active = true;
    // Every component of the loaded scene wakes before any is enabled or started.
    const size_t count = components.size();
    for (size_t i = 0; i < count; i++) {
        Component* c = components[i];
        if (c && !c->removed && !c->woke && c->gameObject->activeInHierarchy()) {
            c->woke = true;
            c->Wake();
        }
    }
    for (size_t i = 0; i < components.size(); i++)
        if (components[i]) RefreshEnabled(components[i]);
}

template <typename F>
void Scene::ForEachLive(F&& f) {
    const size_t count = components.size();
    for (size_t i = 0; i < count; i++) {
        Component* c = components[i];
        if (c && c->enabledState && c->started && !c->removed) f(c);
    }
}

template <typename F>
void Scene::RunBeat(int beat, uint8_t bit, F&& call) {
    auto& list = beatCallers[beat];
    auto& live = beatLive[beat];
    const size_t count = list.size();
    // Only the entries that are on are visited. A flag is set only while its component is enabled,
    // started, not removed and (for Update) not resting (MarkLive, ForgetCaller), so a live one is
    // called without a look at it. The flags are read afresh after every call: a call may switch
    // others on or off, or grow the lists.
    // They are walked a word of sixty-four flags at a time; the word is read again after each call,
    // keeping only the flags after the one just called (and none at or past `count`).
    const size_t wordCount = (count + 63) / 64;
    for (size_t w = 0; w < wordCount; w++) {
        const uint64_t inRange = w + 1 == wordCount && (count & 63) ? (uint64_t(1) << (count & 63)) - 1 : ~uint64_t(0);
        uint64_t pending = live.Word(w) & inRange;
        while (pending) {
            const unsigned bitAt = static_cast<unsigned>(__builtin_ctzll(pending));
            const size_t i = (w << 6) + bitAt;
            Component* c = list[i];
            call(c);
            if (c->unusedBeats & bit) {
                // It kept the empty beat of the base class: it will never want it.
                list[i] = nullptr;
                live.Set(i, false);
                c->beatSlot[beat] = Component::kNoSlot;
                gaps++;
            }
            // The flags above this one: the top flag shifts the lowest set bit of ~1 out, leaving none.
            pending = live.Word(w) & (inRange & (~uint64_t(1) << bitAt));
        }
    }
}

template <typename F>
void Scene::RunSystems(int hook, uint8_t bit, F&& call) {
    // By index, reading the size afresh: a system made during a hook is called in the same pass.
    // A call may also run the same hook inside it (a component added while one is being added),
    // and that inner pass may drop systems before this one: the pass then finds its system again
    // and carries on after it. (An inner pass cannot drop the system whose call it runs in: a
    // system that keeps the empty hook starts no pass from it.) Not finding it means the scene was
    // shut down during the hook and has let its systems go.
    auto& callers = systemCallers[hook];
    for (size_t k = 0; k < callers.size();) {
        SceneSystem* s = callers[k];
        call(s);
        if (k >= callers.size() || callers[k] != s) {
            const auto at = std::find(callers.begin(), callers.end(), s);
            if (at == callers.end()) return;
            k = static_cast<size_t>(at - callers.begin());
        }
        if (s->unusedHooks & bit) callers.erase(callers.begin() + static_cast<std::ptrdiff_t>(k));
        else k++;
    }
}

void Scene::HoldsRoutines(Component* c) {
    if (c->routineSlot != Component::kNoSlot || c->removed) return;
    if (tickingRoutines) {
        // Joins after this pass; a routine started this frame does not tick until the next one.
        if (std::find(newRoutineHolders.begin(), newRoutineHolders.end(), c) == newRoutineHolders.end())
            newRoutineHolders.push_back(c);
        return;
    }
    // Kept in the order the components were added, as the routines always ran: usually the newest,
    // so the place is found from the back (gaps left by dropped holders do not count).
    size_t place = routineHolders.size();
    while (place > 0 && (!routineHolders[place - 1] || routineHolders[place - 1]->registryIndex > c->registryIndex)) place--;
    auto at = routineHolders.begin() + static_cast<std::ptrdiff_t>(place);
    at = routineHolders.insert(at, c);
    for (auto it = at; it != routineHolders.end(); ++it)
        if (*it) (*it)->routineSlot = static_cast<size_t>(it - routineHolders.begin());
}

void Scene::TickRoutines() {
    Time& t = engine->time;
    tickingRoutines = true;
    const size_t count = routineHolders.size();
    for (size_t i = 0; i < count; i++) {
        Component* c = routineHolders[i];
        if (!c || c->removed) continue;
        if (!c->routines.empty()) c->TickRoutines(t.deltaTime, t.unscaledDeltaTime, t.frameCount);
        if (c->routines.empty()) {
            routineHolders[i] = nullptr;
            c->routineSlot = Component::kNoSlot;
            gaps++;
        }
    }
    tickingRoutines = false;
    if (!newRoutineHolders.empty()) {
        auto joining = std::move(newRoutineHolders);
        newRoutineHolders.clear();
        for (Component* c : joining)
            if (!c->routines.empty()) HoldsRoutines(c);
    }
}

namespace {
// Closes the gaps of one list, keeping its order; only the entries that move are told their new
// place (a long-lived prefix, the pooled and the interface components, is not touched at all).
template <typename SlotOf, typename Beside = std::nullptr_t>
void CloseGaps(std::vector<Component*>& list, SlotOf slotOf, Beside* beside = nullptr) {
    size_t kept = static_cast<size_t>(std::find(list.begin(), list.end(), nullptr) - list.begin());
    for (size_t i = kept; i < list.size(); i++) {
        if (!list[i]) continue;
        list[kept] = list[i];
        if constexpr (!std::is_same_v<Beside, std::nullptr_t>) beside->Set(kept, (*beside)[i]);
        slotOf(list[kept]) = kept;
        kept++;
    }
    list.resize(kept);
    if constexpr (!std::is_same_v<Beside, std::nullptr_t>) beside->Cut(kept);
}
}  // namespace

void Scene::CompactCallers() {
    // The gaps cost a skipped entry each until they are closed; closing them walks the lists, so it
    // waits until there are enough of them, more in a bigger scene: the walks then cost a few steps
    // per gap, however big the scene grows.
    if (gaps < kGapsBeforeCompacting || gaps < components.size() / 4) return;
    gaps = 0;
    CloseGaps(components, [](Component* c) -> size_t& { return c->registryIndex; });
    for (int b = 0; b < 3; b++)
        CloseGaps(beatCallers[b], [b](Component* c) -> size_t& { return c->beatSlot[b]; }, &beatLive[b]);
    CloseGaps(routineHolders, [](Component* c) -> size_t& { return c->routineSlot; });
    for (auto& bucket : buckets) CloseGaps(bucket, [](Component* c) -> size_t& { return c->bucketSlot; });
}

void Scene::StartPending() {
    // Starting may enable more components; they start in the same pass.
    for (size_t i = 0; i < pendingStart.size(); i++) {
        Component* c = pendingStart[i];
        if (!c || c->removed || c->started) continue;
        if (!c->enabledState) {
            c->queuedStart = false;  // will queue again when it is enabled
            continue;
        }
        c->started = true;
        MarkLive(c);
        c->Start();
    }
    pendingStart.clear();
}

void Scene::RunPhysics() {
    Time& t = engine->time;
    physicsAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    int steps = 0;
    t.inPhysicsStep = true;
    while (physicsAccumulator + 1e-9 >= t.fixedDeltaTime && steps < t.maxPhysicsStepsPerFrame) {
        physicsAccumulator -= t.fixedDeltaTime;
        steps++;
        t.deltaTime = t.fixedDeltaTime;
        RunBeat(1, Component::kPhysicsBeat, [](Component* c) { c->PhysicsStep(); });
        RunSystems(kPhysicsStep, SceneSystem::kPhysicsStepHook, [&t](SceneSystem* s) { s->PhysicsStep(t.fixedDeltaTime); });
    }
    // A stall longer than the cap is dropped instead of being caught up later.
    if (steps >= t.maxPhysicsStepsPerFrame && physicsAccumulator > t.fixedDeltaTime) physicsAccumulator = 0;
    t.inPhysicsStep = false;
    t.deltaTime = frameDelta;
}

void Scene::Frame() {
    if (!active) return;
    Time& t = engine->time;
    RunSystems(kBeforeFrame, SceneSystem::kBeforeFrameHook, [](SceneSystem* s) { s->BeforeFrame(); });
    StartPending();
    RunPhysics();
    StartPending();
    RunBeat(0, Component::kUpdateBeat, [](Component* c) { c->Update(); });
    TickRoutines();
    tweens.Tick(t.deltaTime, t.unscaledDeltaTime);
    RunBeat(2, Component::kAfterUpdateBeat, [](Component* c) { c->AfterUpdate(); });
    RunSystems(kAfterFrame, SceneSystem::kAfterFrameHook, [](SceneSystem* s) { s->AfterFrame(); });
    ProcessRemovals();
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed) return;
    if (delay > 0) {
        delayed.push_back(Delayed{Handle<GameObject>(object), delay});
        return;
    }
    object->destroyed = true;
    removeAtEnd.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->removed) return;
    removeComponentsAtEnd.push_back(component);
}

void Scene::ForgetCaller(Component* c) {
    // It is freed before the next frame's starts run.
    if (c->queuedStart && !c->started) std::replace(pendingStart.begin(), pendingStart.end(), c, static_cast<Component*>(nullptr));
    for (int b = 0; b < 3; b++) {
        const size_t slot = c->beatSlot[b];
        if (slot < beatCallers[b].size() && beatCallers[b][slot] == c) {
            beatCallers[b][slot] = nullptr;
            beatLive[b].Set(slot, false);
        }
        c->beatSlot[b] = Component::kNoSlot;
    }
    if (c->routineSlot < routineHolders.size() && routineHolders[c->routineSlot] == c) routineHolders[c->routineSlot] = nullptr;
    c->routineSlot = Component::kNoSlot;
    std::erase(newRoutineHolders, c);
    if (c->typeBucket < buckets.size() && c->bucketSlot < buckets[c->typeBucket].size() &&
        buckets[c->typeBucket][c->bucketSlot] == c)
        buckets[c->typeBucket][c->bucketSlot] = nullptr;
    gaps++;
}

Scene::Castable& Scene::MakeCastable(size_t kind) const {
    if (castable.size() <= kind) castable.resize(kind + 1);
    if (!castable[kind]) castable[kind] = std::make_unique<Castable>();
    return *castable[kind];
}

const std::vector<size_t>& Scene::BucketsCastingTo(size_t wanted, bool (*casts)(Component*)) const {
    Castable& known = CastableOf(wanted);
    for (; known.bucketsSeen < buckets.size(); known.bucketsSeen++) known.unasked.push_back(known.bucketsSeen);
    // A type is asked through one of its members; a type with none left waits for the next search.
    std::erase_if(known.unasked, [&](size_t b) {
        auto sample = std::find_if(buckets[b].begin(), buckets[b].end(), [](Component* c) { return c != nullptr; });
        if (sample == buckets[b].end()) return false;
        if (casts(*sample)) known.matching.insert(std::upper_bound(known.matching.begin(), known.matching.end(), b), b);
        return true;
    });
    return known.matching;
}

void Scene::RemoveComponentNow(Component* c) {
    if (c->removed) return;
    if (silent) {
        c->removed = true;
        c->enabledState = false;
        c->StopAllRoutines();
        ForgetCaller(c);
        c->MarkDead();
        return;
    }
    if (c->enabledState) {
        c->enabledState = false;
        c->StopAllRoutines();
        c->OnDisable();
    }
    c->removed = true;
    c->OnRemoved();
    c->StopAllRoutines();
    RunSystems(kComponentRemoved, SceneSystem::kComponentRemovedHook, [c](SceneSystem* s) { s->OnComponentRemoved(c); });
    if (c->registryIndex < components.size() && components[c->registryIndex] == c) components[c->registryIndex] = nullptr;
    ForgetCaller(c);
    c->MarkDead();
}

void Scene::UnlistMoved(GameObject* object) {
    const uint32_t at = object->transform.listedAt;
    if (at == Transform::kNotListed) return;
    if (at < moved.size() && moved[at] == object) {
        moved[at] = nullptr;
        movedGaps++;
    }
    object->transform.listedAt = Transform::kNotListed;
}

void Scene::TakeMoved(std::vector<GameObject*>& out) {
    // The list is handed over whole (the two swap their storage) and closed up in place; mostly
    // no listed object was removed, and there is nothing to close.
    out.swap(moved);
    moved.clear();
    const bool anyGaps = movedGaps != 0;
    movedGaps = 0;
    if (!anyGaps) {
        for (GameObject* o : out) o->transform.listedAt = Transform::kNotListed;
        return;
    }
    size_t kept = 0;
    for (GameObject* o : out)
        if (o) {
            o->transform.listedAt = Transform::kNotListed;
            out[kept++] = o;
        }
    out.resize(kept);
}

void Scene::RemoveNow(GameObject* object) {
    object->destroyed = true;
    UnlistMoved(object);
    firstRemovedSlot = std::min(firstRemovedSlot, object->sceneSlot);
    // Copied: each child takes itself off the list as it goes. The usual few go onto the stack.
    const std::vector<GameObject*>& children = object->transform.children();
    const size_t kidCount = children.size();
    if (kidCount <= GameObject::kFew) {
        GameObject* few[GameObject::kFew];
        std::copy(children.begin(), children.end(), few);
        for (size_t i = 0; i < kidCount; i++) RemoveNow(few[i]);
    } else {
        const std::vector<GameObject*> kids = children;
        for (GameObject* child : kids) RemoveNow(child);
    }
    for (auto& c : object->components) RemoveComponentNow(c.get());
    RunSystems(kObjectRemoved, SceneSystem::kObjectRemovedHook, [object](SceneSystem* s) { s->OnObjectRemoved(object); });
    tweens.Kill(object);
    if (GameObject* parent = object->transform.parent()) {
        auto& siblings = parent->transform.childObjects;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->transform.parentObject = nullptr;
    }
    object->transform.childObjects.clear();
    object->MarkDead();
}

void Scene::ProcessRemovals() {
    const float dt = engine->time.deltaTime;
    for (auto& d : delayed) {
        d.remaining -= dt;
        if (d.remaining <= 1e-7)
            if (GameObject* o = d.object.Get()) Destroy(o, 0);
    }
    std::erase_if(delayed, [](const Delayed& d) { return d.remaining <= 1e-7 || !d.object; });

    if (removeAtEnd.empty() && removeComponentsAtEnd.empty()) {
        CompactCallers();
        return;
    }
    // OnRemoved may destroy more; keep going until nothing is left to remove.
    while (!removeAtEnd.empty() || !removeComponentsAtEnd.empty()) {
        auto comps = std::move(removeComponentsAtEnd);
        removeComponentsAtEnd.clear();
        for (Component* c : comps) {
            if (c->removed) continue;
            RemoveComponentNow(c);
            auto& list = c->gameObject->components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(removeAtEnd);
        removeAtEnd.clear();
        for (GameObject* o : objs)
            if (o->Alive()) RemoveNow(o);
    }
    // Objects before the first one removed stay where they are: only the rest of the list is read.
    if (firstRemovedSlot < objects.size()) {
        const auto from = objects.begin() + static_cast<std::ptrdiff_t>(firstRemovedSlot);
        objects.erase(std::remove_if(from, objects.end(), [](const std::unique_ptr<GameObject>& o) { return o->destroyed; }),
                      objects.end());
        for (size_t i = firstRemovedSlot; i < objects.size(); i++) objects[i]->sceneSlot = i;
    }
    firstRemovedSlot = static_cast<size_t>(-1);
    CompactCallers();
}

void Scene::Abandon() {
    silent = true;
    Shutdown();
}

void Scene::Shutdown() {
    if (shuttingDown) return;
    shuttingDown = true;
    for (size_t i = 0; i < objects.size(); i++)
        if (!objects[i]->transform.parent() && objects[i]->Alive()) RemoveNow(objects[i].get());
    tweens.Clear();
    active = false;
    objects.clear();
    firstRemovedSlot = static_cast<size_t>(-1);
    components.clear();
    pendingStart.clear();
    for (auto& list : beatCallers) list.clear();
    for (auto& live : beatLive) live.Clear();
    routineHolders.clear();
    newRoutineHolders.clear();
    bucketOfType.clear();
    bucketAt.clear();
    buckets.clear();
    castable.clear();
    // Nothing finds a system once they start to go; the newest goes first, as a stack unwinds.
    systemByKey.clear();
    for (auto& callers : systemCallers) callers.clear();
    while (!systems.empty()) systems.pop_back();
}

GameObject* Scene::Find(const std::string& objectName) const {
    for (auto& o : objects)
        if (!o->destroyed && o->name == objectName) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects)
        if (!o->destroyed && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects)
        if (!o->destroyed && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::NotifyFocus(bool hasFocus) {
    ForEachLive([&](Component* c) { c->OnFocusChanged(hasFocus); });
}
void Scene::NotifyPause(bool paused) {
    ForEachLive([&](Component* c) { c->OnPauseChanged(paused); });
}
void Scene::NotifyQuit() {
    ForEachLive([](Component* c) { c->OnQuit(); });
}
