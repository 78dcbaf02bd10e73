/*
 * Finds which widget a touch belongs to, passes presses, drags and lifts to it once a frame, and
 * reports or taps widgets when there is no finger. A touch is tested against the canvases from the
 * highest sort order down; from the node it hits, the search climbs the parents to the first
 * enabled handler. That handler is remembered from press to lift beside a handle to its component,
 * and the handle is checked before each later call because the widget may be gone by then. Tap and
 * Visible use the same handler search and group checks, so they agree with what a finger would
 * meet.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerHandler.h"

namespace {

// Adds a parent before its children, so the first match is the one nearest the root on its branch.
void CollectNamed(GameObject* o, const std::string& name, std::vector<GameObject*>& out) {
    if (o->name == name) out.push_back(o);
    for (GameObject* c : o->transform.children()) CollectNamed(c, name, out);
}

// Only objects with a RectTransform count as widgets here, so other objects under a canvas may
// share a name without a warning.
void CountNames(GameObject* o, std::unordered_map<std::string, int>& counts) {
    if (o->GetComponent<RectTransform>()) counts[o->name]++;
    for (GameObject* c : o->transform.children()) CountNames(c, counts);
}

// Takes the screen point back into the node's own space, so the test also holds for rotated and
// scaled widgets. The determinant check comes first because a flat matrix has no inverse; with a
// uniform scale s the determinant is s * s, so the cut lies near s = 0.000001.
bool NodeContains(const UiNode& n, glm::vec2 screen) {
    if (std::fabs(glm::determinant(n.toScreen)) < 1e-12f) return false;  // scaled to nothing
    const glm::vec3 p = glm::inverse(n.toScreen) * glm::vec3(screen, 1);
    return n.localRect.Contains({p.x, p.y});
}

// One enabled graphic with raycastTarget is enough. A Text turns that flag off for itself, which
// is how a touch on a label falls to the button behind it.
bool TakesTouches(const UiNode& n) {
    if (!n.blocksRaycasts) return false;
    for (const auto& c : n.object->Components())
        if (auto* g = n.object->As<Graphic>(c.get()); g && g->enabled() && g->raycastTarget) return true;
    return false;
}

}  // namespace

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) canvases.push_back(canvas);
    // A new canvas can bring in names already in use, so the check runs again at the next
    // BeforeFrame.
    namesChecked = false;
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases, canvas); }

void UiSystem::OnComponentRemoved(Component* c) {
    // Every removed component passes here: a look through the few canvases is cheaper than a cast.
    for (Canvas* canvas : canvases)
        if (static_cast<Component*>(canvas) == c) {
            // This erases from the vector being looped over, so the loop must end right after it.
            RemoveCanvas(canvas);
            return;
        }
}

// Sorts a copy and leaves the registration order alone. The sort is stable: of two canvases with
// equal sortOrder, the one registered later is drawn later and so is asked first by RaycastHit.
std::vector<Canvas*> UiSystem::Sorted() const {
    std::vector<Canvas*> out = canvases;
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::BuildDrawList(DrawList2D& list) {
    list.Clear();
    for (Canvas* c : Sorted()) c->BuildDrawList(list);
}

UiSystem::Hit UiSystem::RaycastHit(glm::vec2 screen) const {
    std::vector<Canvas*> order = Sorted();
    // Most widgets are nowhere near the point: that is asked before their components are.
    const auto takes = [screen](const UiNode& n) { return n.blocksRaycasts && NodeContains(n, screen) && TakesTouches(n); };
    UiNode top;
    // Goes through the draw order backwards, so what was painted last gets the touch first.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->TopMost(takes, top)) return Hit{top.object, top.interactable};
    return Hit{};
}

GameObject* UiSystem::Raycast(glm::vec2 screen) const { return RaycastHit(screen).object; }

bool UiSystem::PointerOverUi() const { return Raycast(scene.engine->input.pointerPosition) != nullptr; }

// A disabled handler is passed over, so an enclosing widget can get the touch instead. `owner` is
// written only when a handler is found.
UiPointerHandler* UiSystem::HandlerFor(GameObject* object, Component** owner) const {
    for (GameObject* o = object; o; o = o->transform.parent()) {
        for (const auto& c : o->Components()) {
            if (!c->enabled()) continue;
            // UiPointerHandler is a separate base beside Component, so only a dynamic cast can get
            // from one to the other.
            if (auto* h = dynamic_cast<UiPointerHandler*>(c.get())) {
                if (owner) *owner = c.get();
                return h;
            }
        }
        // Checked after the canvas object's own components: a handler on the canvas itself still
        // counts, one above it does not.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Climbs to the root without stopping at a canvas; a single enabled group that is not interactable
// locks everything below it.
bool UiSystem::GroupsAllow(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->transform.parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

// Handles press, drag and lift in that order, so a touch that starts and ends within one frame
// still gets HandleDown and then HandleUp, with no drag between.
void UiSystem::BeforeFrame() {
    if (!namesChecked) {
        WarnDuplicateNames();
        namesChecked = true;
    }
    const Input& in = scene.engine->input;
    if (in.pointerDown) {
        // A new press drops the previous one without a HandleUp.
        pressedOwner.Reset();
        pressed = nullptr;
        const Hit hit = RaycastHit(in.pointerPosition);
        // Depends on the hit alone, so a plain panel with no handler also marks the touch as the
        // UI's.
        touchOnUi = hit.object != nullptr;
        Component* owner = nullptr;
        UiPointerHandler* h = hit.object ? HandlerFor(hit.object, &owner) : nullptr;
        // A locked widget still swallows the touch; it just does nothing with it.
        if (h && hit.interactable && GroupsAllow(owner->gameObject) && h->Interactable()) {
            pressedOwner = Handle<Component>(owner);
            pressed = h;
            h->HandleDown(in.pointerPosition);
        }
    }
    if (!in.pointerPressed && !in.pointerDown && !in.pointerUp) touchOnUi = false;  // kept through the lift frame
    // The press frame is left out because HandleDown has just been given the same position.
    if (pressedOwner.Get() && in.pointerPressed && !in.pointerDown) pressed->HandleDrag(in.pointerPosition);
    if (in.pointerUp && pressedOwner.Get()) {
        UiPointerHandler* h = pressed;
        const Hit hit = RaycastHit(in.pointerPosition);
        // Compares handlers, not objects: a lift on a child of the pressed button still leads to
        // the same handler and counts as a click.
        UiPointerHandler* under = hit.object ? HandlerFor(hit.object, nullptr) : nullptr;
        // The press is forgotten before the call, so whatever HandleUp sets off finds no press
        // pending.
        pressedOwner.Reset();
        pressed = nullptr;
        h->HandleUp(in.pointerPosition, under == h);
    }
}

GameObject* UiSystem::Find(const std::string& name) const {
    std::vector<GameObject*> found;
    // Looks in registration order, not sort order, so with duplicates the first is not always the
    // one drawn on top.
    for (Canvas* c : canvases) CollectNamed(c->gameObject, name, found);
    if (found.size() > 1) Log::Warning("ui: %zu widgets are named '%s'; using the first", found.size(), name.c_str());
    return found.empty() ? nullptr : found.front();
}

void UiSystem::WarnDuplicateNames() const {
    std::unordered_map<std::string, int> counts;
    for (Canvas* c : canvases) CountNames(c->gameObject, counts);
    for (const auto& [name, count] : counts)
        if (count > 1) Log::Warning("ui: %d widgets are named '%s'; names must be unique", count, name.c_str());
}

bool UiSystem::Tap(const std::string& name, std::string& error) {
    GameObject* o = Find(name);
    if (!o) {
        error = "no widget named '" + name + "'";
        return false;
    }
    return Tap(o, error);
}

// Checks in turn that the widget is shown, has a handler, is interactable and is not covered; the
// first check that fails sets `error`, and no handler is called.
bool UiSystem::Tap(GameObject* o, std::string& error) {
    const std::string& name = o->name;
    // Shown means drawn: active, under an enabled canvas, not faded out, not scaled to nothing.
    bool shown = false;
    // An inactive widget is not drawn at all; only an active one needs a look through the canvases.
    // Only its own branch needs computing, not every widget of every canvas.
    if (o->activeInHierarchy())
        for (Canvas* c : canvases) {
            UiNode n;
            if (!c->NodeOf(o, n)) continue;
            const UiRect r = n.ScreenRect();
            shown = n.alpha > 0 && r.size.x > 0 && r.size.y > 0;
        }
    if (!shown) {
        error = "widget '" + name + "' is hidden";
        return false;
    }
    Component* owner = nullptr;
    UiPointerHandler* h = HandlerFor(o, &owner);
    if (!h) {
        error = "widget '" + name + "' cannot be tapped";
        return false;
    }
    if (!h->Interactable() || !GroupsAllow(o) || !GroupsAllow(owner->gameObject)) {
        error = "widget '" + name + "' is not interactable";
        return false;
    }
    const glm::vec2 at = o->GetComponent<RectTransform>()->ScreenRect().center();
    // A finger lands on whatever is on top: a widget under another window cannot be tapped.
    if (GameObject* top = Raycast(at)) {
        bool reaches = false;
        // The hit may be a child of the widget, so its parents are climbed until the widget or its
        // handler's object turns up.
        for (GameObject* p = top; p && !reaches; p = p->transform.parent()) reaches = p == o || p == owner->gameObject;
        if (!reaches) {
            error = "widget '" + name + "' is covered by '" + top->name + "'";
            return false;
        }
    }
    // HandleDown may destroy the widget, so the release is sent only if the component still
    // exists; the tap counts as done either way.
    Handle<Component> alive(owner);
    h->HandleDown(at);
    if (alive.Get()) h->HandleUp(at, true);
    return true;
}

std::vector<VisibleWidget> UiSystem::Visible() const {
    std::vector<VisibleWidget> out;
    std::vector<UiNode> nodes;
    for (Canvas* c : Sorted()) {
        nodes.clear();
        c->Collect(nodes);
        for (const UiNode& n : nodes) {
            if (n.alpha <= 0) continue;
            const UiRect r = n.ScreenRect();
            if (r.size.x <= 0 || r.size.y <= 0) continue;
            VisibleWidget w;
            w.name = n.object->name;
            if (auto* t = n.object->GetComponent<Text>()) {
                w.isText = true;
                w.text = t->PlainText();
            }
            Component* owner = nullptr;
            // The search climbs the parents, so a label inside a working button is listed as
            // interactable too.
            UiPointerHandler* h = HandlerFor(n.object, &owner);
            // `h` is tested first because `owner` stays null when there is no handler.
            w.interactable = h && n.interactable && h->Interactable() && GroupsAllow(owner->gameObject);
            out.push_back(std::move(w));
        }
    }
    return out;
}
