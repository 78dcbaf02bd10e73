#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Engine.h"

namespace {
// The beats the scene walks each frame, by their place in its lists of callers.
constexpr Beat kListed[] = {Beat::Update, Beat::PhysicsStep, Beat::AfterUpdate};
enum : int { kUpdate, kPhysicsStep, kAfterUpdate, kListedCount };
constexpr int kNotWalking = -1;
constexpr size_t kGapsBeforeCompacting = 256;

// One caller of a beat; `on` while it is enabled, started, not removed and (for Update) not resting.
struct BeatEntry {
    Component* component = nullptr;
    bool on = false;
};
Component* Held(Component* c) { return c; }
Component* Held(const BeatEntry& e) { return e.component; }

// Closes the gaps of one list, keeping its order, and tells each entry its new place.
template <typename Entry, typename SlotOf>
void CloseGaps(std::vector<Entry>& list, SlotOf slotOf) {
    size_t kept = 0;
    for (Entry& e : list)
        if (Component* c = Held(e)) {
            slotOf(c) = kept;
            list[kept++] = e;
        }
    list.resize(kept);
}
}  // namespace

struct Scene::Lists {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // in the order they were added; null where removed
    std::vector<Component*> pendingStart;
    // The callers of each listed beat in the order added (null where one left), and those that
    // joined while their beat was being walked: they are placed once the walk is over.
    std::vector<BeatEntry> beatCallers[kListedCount];
    std::vector<Component*> joining[kListedCount];
    int walking = kNotWalking;
    std::vector<Component*> routineHolders;     // in the order added; null where one dropped out
    std::vector<Component*> newRoutineHolders;  // started while the routines were being ticked
    bool tickingRoutines = false;
    size_t gaps = 0;  // null entries left in the lists since they were last closed

    // Every component by its exact type: one bucket per type, in the order added, null where removed.
    std::unordered_map<std::type_index, size_t> bucketOfType;
    std::vector<std::vector<Component*>> buckets;
    // For each wanted type (by its number), which buckets hold it: every exact type is asked once,
    // through one of its members.
    enum Verdict : uint8_t { kUnasked, kCasts, kDoesNotCast };
    struct Kind {
        size_t bucketsSeen = 0;
        std::vector<size_t> matching, unasked;
        std::vector<uint8_t> verdict;  // by bucket
    };
    std::vector<std::unique_ptr<Kind>> kinds;

    std::vector<GameObject*> removeAtEnd;
    size_t firstRemovedSlot = static_cast<size_t>(-1);  // the earliest object removed this frame
    std::vector<Component*> removeComponentsAtEnd;
    struct Delayed {
        Handle<GameObject> object;
        double remaining;
    };
    std::vector<Delayed> delayed;

    std::vector<std::unique_ptr<SceneSystem>> systems;  // in the order they were made
    std::vector<SceneSystem*> systemByKey;              // by the system type's number

    double physicsAccumulator = 0;
    std::vector<GameObject*> moved;  // null where a listed object was removed

    size_t BucketOf(const std::type_info& type) {
        auto [bucket, isNew] = bucketOfType.try_emplace(std::type_index(type), buckets.size());
        if (isNew) buckets.emplace_back();
        return bucket->second;
    }
    Kind& KindOf(size_t kind) {
        if (kinds.size() <= kind) kinds.resize(kind + 1);
        if (!kinds[kind]) kinds[kind] = std::make_unique<Kind>();
        return *kinds[kind];
    }
    // The buckets whose type casts to the wanted one, kept up to date as types come.
    const std::vector<size_t>& Matching(size_t wanted, Casts casts) {
        Kind& known = KindOf(wanted);
        for (; known.bucketsSeen < buckets.size(); known.bucketsSeen++) known.unasked.push_back(known.bucketsSeen);
        // A type with no member left waits for the next search.
        std::erase_if(known.unasked, [&](size_t b) {
            auto sample = std::find_if(buckets[b].begin(), buckets[b].end(), [](Component* c) { return c != nullptr; });
            if (sample == buckets[b].end()) return false;
            if (casts(*sample)) known.matching.insert(std::upper_bound(known.matching.begin(), known.matching.end(), b), b);
            return true;
        });
        return known.matching;
    }

    // Puts c among the callers of beat b, in the order the components were added.
    void List(Component* c, int b) {
        if (c->beatSlot[b] != Component::kNoSlot) return;
        if (walking == b) {
            if (std::find(joining[b].begin(), joining[b].end(), c) == joining[b].end()) joining[b].push_back(c);
            return;
        }
        auto& list = beatCallers[b];
        size_t place = list.size();
        while (place > 0 && (!list[place - 1].component || list[place - 1].component->registryIndex > c->registryIndex))
            place--;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), BeatEntry{c, false});
        for (size_t i = place; i < list.size(); i++)
            if (Component* at = list[i].component) at->beatSlot[b] = i;
        list[place].on = Calls(c, b);
    }
    void Unlist(Component* c, int b) {
        std::erase(joining[b], c);
        const size_t slot = c->beatSlot[b];
        if (slot == Component::kNoSlot) return;
        c->beatSlot[b] = Component::kNoSlot;
        if (slot >= beatCallers[b].size() || beatCallers[b][slot].component != c) return;
        beatCallers[b][slot] = BeatEntry{};
        gaps++;
    }
    static bool Calls(const Component* c, int b) {
        return c->enabledState && c->started && !c->removed && !(b == kUpdate && c->updateResting);
    }
    template <typename F>
    void Walk(int b, F&& call) {
        // The list keeps its length and order during the walk (joiners wait), so a call made
        // here may switch others on or off and the walk sees it at once.
        walking = b;
        auto& list = beatCallers[b];
        for (size_t i = 0; i < list.size(); i++)
            if (list[i].on) call(list[i].component);
        walking = kNotWalking;
        if (joining[b].empty()) return;
        auto joined = std::move(joining[b]);
        joining[b].clear();
        for (Component* c : joined) List(c, b);
    }
    template <typename F>
    void EachSystem(F&& call) {
        // By index, reading the size afresh: a system made during a hook is called in the same pass,
        // and a scene shut down during one has no systems left.
        for (size_t k = 0; k < systems.size(); k++) call(systems[k].get());
    }
    void CompactCallers() {
        // Closing the gaps walks the lists, so it waits until there are enough of them, more in a
        // bigger scene: the walks then cost a few steps per gap, however big the scene grows.
        if (gaps < kGapsBeforeCompacting || gaps < components.size() / 4) return;
        gaps = 0;
        CloseGaps(components, [](Component* c) -> size_t& { return c->registryIndex; });
        for (int b = 0; b < kListedCount; b++)
            CloseGaps(beatCallers[b], [b](Component* c) -> size_t& { return c->beatSlot[b]; });
        CloseGaps(routineHolders, [](Component* c) -> size_t& { return c->routineSlot; });
        for (auto& bucket : buckets) CloseGaps(bucket, [](Component* c) -> size_t& { return c->bucketSlot; });
    }
    void Forget(Component* c) {
        // It is freed before the next frame's starts run.
        if (c->queuedStart && !c->started) std::replace(pendingStart.begin(), pendingStart.end(), c, static_cast<Component*>(nullptr));
        for (int b = 0; b < kListedCount; b++) Unlist(c, b);
        if (c->routineSlot < routineHolders.size() && routineHolders[c->routineSlot] == c) routineHolders[c->routineSlot] = nullptr;
        c->routineSlot = Component::kNoSlot;
        std::erase(newRoutineHolders, c);
        if (c->typeBucket < buckets.size() && c->bucketSlot < buckets[c->typeBucket].size() &&
            buckets[c->typeBucket][c->bucketSlot] == c)
            buckets[c->typeBucket][c->bucketSlot] = nullptr;
        c->bucketSlot = Component::kNoSlot;
        if (c->registryIndex < components.size() && components[c->registryIndex] == c) components[c->registryIndex] = nullptr;
        gaps++;
    }
    template <typename F>
    void EachLive(F&& f) {
        const size_t count = components.size();
        for (size_t i = 0; i < count; i++) {
            Component* c = components[i];
            if (c && c->enabledState && c->started && !c->removed) f(c);
        }
    }
};

Scene::Scene(Engine* e, int index, std::string n)
    : buildIndex(index), name(std::move(n)), engine(e), lists(std::make_unique<Lists>()) {}

Scene::~Scene() { Shutdown(); }

const std::vector<std::unique_ptr<GameObject>>& Scene::Objects() const { return lists->objects; }

size_t Scene::LiveComponentCount() const {
    size_t n = 0;
    for (Component* c : lists->components) n += c && !c->removed;
    return n;
}

std::vector<GameObject*>* Scene::MovedList() { return &lists->moved; }

GameObject* Scene::CreateObject(const std::string& objectName, GameObject* parent) {
    auto object = std::make_unique<GameObject>();
    GameObject* raw = object.get();
    raw->name = objectName;
    raw->scene = this;
    raw->sceneSlot = lists->objects.size();
    lists->objects.push_back(std::move(object));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void Scene::Register(Component* c) {
    Lists& l = *lists;
    c->sceneRef = this;
    c->engineRef = engine;
    c->timeRef = engine ? &engine->time : nullptr;
    c->registryIndex = l.components.size();
    l.components.push_back(c);
    BeatsChanged(c);
    c->typeBucket = l.BucketOf(typeid(*c));
    c->bucketSlot = l.buckets[c->typeBucket].size();
    l.buckets[c->typeBucket].push_back(c);
    l.EachSystem([c](SceneSystem* s) { s->OnComponentAdded(c); });
    WakeAndEnable(c);
}

void Scene::BeatsChanged(Component* c) {
    if (c->removed) return;
    for (int b = 0; b < kListedCount; b++) {
        if (c->InBeat(kListed[b])) lists->List(c, b);
        else lists->Unlist(c, b);
    }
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
            lists->pendingStart.push_back(c);
        }
    } else if (!should && c->enabledState) {
        c->enabledState = false;
        MarkLive(c);
        c->StopAllRoutines();
        c->OnDisable();
    }
}

void Scene::MarkLive(Component* c) {
    for (int b = 0; b < kListedCount; b++) {
        auto& list = lists->beatCallers[b];
        if (c->beatSlot[b] < list.size() && list[c->beatSlot[b]].component == c) list[c->beatSlot[b]].on = Lists::Calls(c, b);
    }
}

void Scene::Activate() {
    active = true;
    // Every component of the loaded scene wakes before any is enabled or started.
    auto& components = lists->components;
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

void Scene::HoldsRoutines(Component* c) {
    Lists& l = *lists;
    if (c->routineSlot != Component::kNoSlot || c->removed) return;
    if (l.tickingRoutines) {
        // Joins after this pass; a routine started this frame does not tick until the next one.
        if (std::find(l.newRoutineHolders.begin(), l.newRoutineHolders.end(), c) == l.newRoutineHolders.end())
            l.newRoutineHolders.push_back(c);
        return;
    }
    // Kept in the order the components were added, as the routines always ran: usually the newest,
    // so the place is found from the back (gaps left by dropped holders do not count).
    auto& holders = l.routineHolders;
    size_t place = holders.size();
    while (place > 0 && (!holders[place - 1] || holders[place - 1]->registryIndex > c->registryIndex)) place--;
    holders.insert(holders.begin() + static_cast<std::ptrdiff_t>(place), c);
    for (size_t i = place; i < holders.size(); i++)
        if (holders[i]) holders[i]->routineSlot = i;
}

void Scene::TickRoutines() {
    Lists& l = *lists;
    Time& t = engine->time;
    l.tickingRoutines = true;
    const size_t count = l.routineHolders.size();
    for (size_t i = 0; i < count; i++) {
        Component* c = l.routineHolders[i];
        if (!c || c->removed) continue;
        if (!c->routines.empty()) c->TickRoutines(t.deltaTime, t.unscaledDeltaTime, t.frameCount);
        if (c->routines.empty()) {
            l.routineHolders[i] = nullptr;
            c->routineSlot = Component::kNoSlot;
            l.gaps++;
        }
    }
    l.tickingRoutines = false;
    if (!l.newRoutineHolders.empty()) {
        auto joining = std::move(l.newRoutineHolders);
        l.newRoutineHolders.clear();
        for (Component* c : joining)
            if (!c->routines.empty()) HoldsRoutines(c);
    }
}

void Scene::StartPending() {
    // Starting may enable more components; they start in the same pass.
    auto& pending = lists->pendingStart;
    for (size_t i = 0; i < pending.size(); i++) {
        Component* c = pending[i];
        if (!c || c->removed || c->started) continue;
        if (!c->enabledState) {
            c->queuedStart = false;  // will queue again when it is enabled
            continue;
        }
        c->started = true;
        MarkLive(c);
        c->Start();
    }
    pending.clear();
}

void Scene::RunPhysics() {
    Lists& l = *lists;
    Time& t = engine->time;
    l.physicsAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    int steps = 0;
    t.inPhysicsStep = true;
    while (l.physicsAccumulator + 1e-9 >= t.fixedDeltaTime && steps < t.maxPhysicsStepsPerFrame) {
        l.physicsAccumulator -= t.fixedDeltaTime;
        steps++;
        t.deltaTime = t.fixedDeltaTime;
        l.Walk(kPhysicsStep, [](Component* c) { c->PhysicsStep(); });
        l.EachSystem([&t](SceneSystem* s) { s->PhysicsStep(t.fixedDeltaTime); });
    }
    // A stall longer than the cap is dropped instead of being caught up later.
    if (steps >= t.maxPhysicsStepsPerFrame && l.physicsAccumulator > t.fixedDeltaTime) l.physicsAccumulator = 0;
    t.inPhysicsStep = false;
    t.deltaTime = frameDelta;
}

void Scene::Frame() {
    if (!active) return;
    Lists& l = *lists;
    Time& t = engine->time;
    l.EachSystem([](SceneSystem* s) { s->BeforeFrame(); });
    StartPending();
    RunPhysics();
    StartPending();
    l.Walk(kUpdate, [](Component* c) { c->Update(); });
    TickRoutines();
    tweens.Tick(t.deltaTime, t.unscaledDeltaTime);
    l.Walk(kAfterUpdate, [](Component* c) { c->AfterUpdate(); });
    l.EachSystem([](SceneSystem* s) { s->AfterFrame(); });
    ProcessRemovals();
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed) return;
    if (delay > 0) {
        lists->delayed.push_back(Lists::Delayed{Handle<GameObject>(object), delay});
        return;
    }
    object->destroyed = true;
    lists->removeAtEnd.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->removed) return;
    lists->removeComponentsAtEnd.push_back(component);
}

SceneSystem* Scene::SystemAt(size_t key) const {
    const auto& byKey = lists->systemByKey;
    return key < byKey.size() ? byKey[key] : nullptr;
}

SceneSystem& Scene::AddSystem(size_t key, std::unique_ptr<SceneSystem> system) {
    Lists& l = *lists;
    SceneSystem* raw = system.get();
    if (l.systemByKey.size() <= key) l.systemByKey.resize(key + 1, nullptr);
    l.systemByKey[key] = raw;
    l.systems.push_back(std::move(system));
    return *raw;
}

bool Scene::IsKind(Component* c, size_t kind, Casts casts) const {
    Lists& l = *lists;
    const size_t b = c->typeBucket;
    if (b >= l.buckets.size()) return casts(c);
    Lists::Kind& known = l.KindOf(kind);
    if (known.verdict.size() <= b) known.verdict.resize(l.buckets.size(), Lists::kUnasked);
    uint8_t& verdict = known.verdict[b];
    if (verdict == Lists::kUnasked) verdict = casts(c) ? Lists::kCasts : Lists::kDoesNotCast;
    return verdict == Lists::kCasts;
}

Component* Scene::FirstOfKind(size_t kind, Casts casts) const {
    Lists& l = *lists;
    Component* first = nullptr;
    for (size_t b : l.Matching(kind, casts))
        for (Component* c : l.buckets[b])
            if (c && !c->removed) {
                if (!first || c->registryIndex < first->registryIndex) first = c;
                break;
            }
    return first;
}

void Scene::VisitKind(size_t kind, Casts casts, void (*visit)(void*, Component*), void* context) const {
    Lists& l = *lists;
    const std::vector<size_t>& matching = l.Matching(kind, casts);
    if (matching.size() == 1) {
        // The usual case, all of one exact type: straight from its bucket.
        const std::vector<Component*>& bucket = l.buckets[matching[0]];
        const size_t count = bucket.size();
        for (size_t i = 0; i < count; i++)
            if (Component* c = bucket[i]; c && !c->removed) visit(context, c);
        return;
    }
    std::vector<Component*> found;
    for (size_t b : matching)
        for (Component* c : l.buckets[b])
            if (c && !c->removed) found.push_back(c);
    std::sort(found.begin(), found.end(), [](Component* a, Component* b) { return a->registryIndex < b->registryIndex; });
    for (Component* c : found) visit(context, c);
}

void Scene::RemoveComponentNow(Component* c) {
    if (c->removed) return;
    if (silent) {
        c->removed = true;
        c->enabledState = false;
        c->StopAllRoutines();
        lists->Forget(c);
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
    lists->EachSystem([c](SceneSystem* s) { s->OnComponentRemoved(c); });
    lists->Forget(c);
    c->MarkDead();
}

void Scene::TakeMoved(std::vector<GameObject*>& out) {
    // The list is handed over whole (the two swap their storage) and closed up in place.
    Lists& l = *lists;
    out.swap(l.moved);
    l.moved.clear();
    size_t kept = 0;
    for (GameObject* o : out)
        if (o) {
            o->transform.listedAt = Transform::kNotListed;
            out[kept++] = o;
        }
    out.resize(kept);
}

void Scene::RemoveNow(GameObject* object) {
    Lists& l = *lists;
    object->destroyed = true;
    const uint32_t listedAt = object->transform.listedAt;
    if (listedAt != Transform::kNotListed && listedAt < l.moved.size() && l.moved[listedAt] == object) l.moved[listedAt] = nullptr;
    object->transform.listedAt = Transform::kNotListed;
    l.firstRemovedSlot = std::min(l.firstRemovedSlot, object->sceneSlot);
    // Copied: each child takes itself off the list as it goes.
    const std::vector<GameObject*> kids = object->transform.children();
    for (GameObject* child : kids) RemoveNow(child);
    for (auto& c : object->components) RemoveComponentNow(c.get());
    l.EachSystem([object](SceneSystem* s) { s->OnObjectRemoved(object); });
    tweens.Kill(object);
    if (GameObject* parent = object->transform.parent()) {
        std::erase(parent->transform.childObjects, object);
        object->transform.parentObject = nullptr;
    }
    object->transform.childObjects.clear();
    object->MarkDead();
}

void Scene::ProcessRemovals() {
    Lists& l = *lists;
    const float dt = engine->time.deltaTime;
    for (auto& d : l.delayed) {
        d.remaining -= dt;
        if (d.remaining <= 1e-7)
            if (GameObject* o = d.object.Get()) Destroy(o, 0);
    }
    std::erase_if(l.delayed, [](const Lists::Delayed& d) { return d.remaining <= 1e-7 || !d.object; });

    // OnRemoved may destroy more; keep going until nothing is left to remove.
    while (!l.removeAtEnd.empty() || !l.removeComponentsAtEnd.empty()) {
        auto comps = std::move(l.removeComponentsAtEnd);
        l.removeComponentsAtEnd.clear();
        for (Component* c : comps) {
            if (c->removed) continue;
            RemoveComponentNow(c);
            std::erase_if(c->gameObject->components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(l.removeAtEnd);
        l.removeAtEnd.clear();
        for (GameObject* o : objs)
            if (o->Alive()) RemoveNow(o);
    }
    // Objects before the first one removed stay where they are: only the rest of the list is read.
    auto& objects = l.objects;
    if (l.firstRemovedSlot < objects.size()) {
        const auto from = objects.begin() + static_cast<std::ptrdiff_t>(l.firstRemovedSlot);
        objects.erase(std::remove_if(from, objects.end(), [](const std::unique_ptr<GameObject>& o) { return o->destroyed; }),
                      objects.end());
        for (size_t i = l.firstRemovedSlot; i < objects.size(); i++) objects[i]->sceneSlot = i;
    }
    l.firstRemovedSlot = static_cast<size_t>(-1);
    l.CompactCallers();
}

void Scene::Abandon() {
    silent = true;
    Shutdown();
}

void Scene::Shutdown() {
    if (shuttingDown) return;
    shuttingDown = true;
    Lists& l = *lists;
    for (size_t i = 0; i < l.objects.size(); i++)
        if (!l.objects[i]->transform.parent() && l.objects[i]->Alive()) RemoveNow(l.objects[i].get());
    tweens.Clear();
    active = false;
    l.objects.clear();
    l.firstRemovedSlot = static_cast<size_t>(-1);
    l.components.clear();
    l.pendingStart.clear();
    for (auto& list : l.beatCallers) list.clear();
    for (auto& list : l.joining) list.clear();
    l.routineHolders.clear();
    l.newRoutineHolders.clear();
    l.bucketOfType.clear();
    l.buckets.clear();
    l.kinds.clear();
    // Nothing finds a system once they start to go; the newest goes first, as a stack unwinds.
    l.systemByKey.clear();
    while (!l.systems.empty()) l.systems.pop_back();
}

GameObject* Scene::Find(const std::string& objectName) const {
    for (auto& o : lists->objects)
        if (!o->destroyed && o->name == objectName) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : lists->objects)
        if (!o->destroyed && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : lists->objects)
        if (!o->destroyed && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::NotifyFocus(bool hasFocus) {
    lists->EachLive([&](Component* c) { c->OnFocusChanged(hasFocus); });
}
void Scene::NotifyPause(bool paused) {
    lists->EachLive([&](Component* c) { c->OnPauseChanged(paused); });
}
void Scene::NotifyQuit() {
    lists->EachLive([](Component* c) { c->OnQuit(); });
}
