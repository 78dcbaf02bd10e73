#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/DrawList2D.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void Canvas::OnEnable() { scene().System<UiSystem>().AddCanvas(this); }

void Canvas::OnRemoved() {
    if (auto* ui = scene().FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

glm::vec2 Canvas::ScreenSize() const {
    const Input& in = engine().input;
    if (in.screenWidth <= 0 || in.screenHeight <= 0) return referenceResolution;
    return {static_cast<float>(in.screenWidth), static_cast<float>(in.screenHeight)};
}

float Canvas::Scale() const {
    const glm::vec2 screen = ScreenSize();
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1, 1));
    const glm::vec2 ratio = screen / ref;
    if (scaleMode == ScaleMode::MatchWidthOrHeight) {
        // Blend in log space so that halving one side and doubling the other cancel out.
        const float m = std::clamp(match, 0.0f, 1.0f);
        return std::exp2(std::log2(ratio.x) * (1 - m) + std::log2(ratio.y) * m);
    }
    return std::min(ratio.x, ratio.y);
}

glm::vec2 Canvas::Size() const {
    const float s = Scale();
    return s > 0 ? ScreenSize() / s : referenceResolution;
}

UiRect UiNode::ScreenRect() const {
    const UiRect& r = localRect;
    const glm::vec2 corners[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    glm::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const glm::vec2& c : corners) {
        const glm::vec3 p = toScreen * glm::vec3(c, 1);
        lo = glm::min(lo, glm::vec2(p.x, p.y));
        hi = glm::max(hi, glm::vec2(p.x, p.y));
    }
    return UiRect{lo, hi - lo};
}

UiRect Canvas::SafeRect() const {
    const float s = Scale();
    const glm::vec2 size = Size();
    if (s <= 0) return UiRect{{0, 0}, size};
    const glm::vec4 in = glm::max(safeInsets, glm::vec4(0)) / s;
    const glm::vec2 min = glm::min(glm::vec2(in.x, in.y), size);
    return UiRect{min, glm::max(size - min - glm::vec2(in.z, in.w), glm::vec2(0))};
}

namespace {

// One widget's node from its parent's: the canvas groups on it fold in, and its rect is computed in
// the parent's (the root's against the window). False when the object has no rect of its own.
bool Step(GameObject* o, const UiNode& parent, bool isRoot, UiNode& node) {
    node = parent;
    node.object = o;
    node.rect = nullptr;
    RectTransform* rt = nullptr;
    for (const auto& c : o->Components()) {
        // A rect is never a group: the first rect is taken without asking whether it is one, and
        // once it is found only groups are asked for.
        if (!rt)
            if (auto* r = o->As<RectTransform>(c.get())) {
                rt = r;
                continue;
            }
        if (auto* g = o->As<CanvasGroup>(c.get()); g && g->enabled()) {
            node.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            node.interactable = node.interactable && g->interactable;
            node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
        }
    }
    if (!rt) return false;
    if (isRoot)
        rt->Compute(node.localRect, node.toScreen);
    else
        rt->ComputeIn(parent.localRect, parent.toScreen, node.localRect, node.toScreen);
    node.rect = rt;
    return true;
}

// Rects are computed top-down as the walk goes, so each costs one step instead of a climb to the root.
void Walk(GameObject* o, const UiNode& parent, bool isRoot, std::vector<UiNode>& out) {
    if (!o->activeInHierarchy()) return;
    UiNode node;
    if (Step(o, parent, isRoot, node)) out.push_back(node);
    for (GameObject* child : o->transform.children()) Walk(child, node, false, out);
}

// The same walk back to front (children last to first, then the widget itself): the first node the
// test takes is the top-most one, and the walk stops there.
bool WalkBack(GameObject* o, const UiNode& parent, bool isRoot, const std::function<bool(const UiNode&)>& take,
              UiNode& found) {
    if (!o->activeInHierarchy()) return false;
    UiNode node;
    const bool drawn = Step(o, parent, isRoot, node);
    const auto& children = o->transform.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (WalkBack(*it, node, false, take, found)) return true;
    if (drawn && take(node)) {
        found = node;
        return true;
    }
    return false;
}

}  // namespace

void Canvas::Collect(std::vector<UiNode>& out) const {
    if (!isActiveAndEnabled()) return;
    Walk(gameObject, UiNode{}, true, out);
}

bool Canvas::NodeOf(GameObject* widget, UiNode& out) const {
    if (!widget || !isActiveAndEnabled() || !widget->activeInHierarchy()) return false;
    // The way down from the canvas, found by climbing; a widget under another root is not this canvas'.
    GameObject* path[32];
    std::vector<GameObject*> deepPath;
    size_t depth = 0;
    for (GameObject* o = widget;; o = o->transform.parent()) {
        if (!o) return false;
        if (depth < std::size(path)) path[depth] = o;
        else deepPath.push_back(o);
        depth++;
        if (o == gameObject) break;
    }
    auto at = [&](size_t i) { return i < std::size(path) ? path[i] : deepPath[i - std::size(path)]; };
    UiNode node, parent;
    bool drawn = false;
    for (size_t i = depth; i-- > 0;) {
        drawn = Step(at(i), parent, i + 1 == depth, node);
        parent = node;
    }
    if (!drawn) return false;
    out = node;
    return true;
}

bool Canvas::TopMost(const std::function<bool(const UiNode&)>& take, UiNode& found) const {
    if (!isActiveAndEnabled()) return false;
    return WalkBack(gameObject, UiNode{}, true, take, found);
}

void Canvas::BuildDrawList(DrawList2D& list) const {
    std::vector<UiNode> nodes;
    Collect(nodes);
    for (const UiNode& n : nodes) {
        if (n.alpha <= 0) continue;
        for (const auto& c : n.object->Components())
            if (auto* g = n.object->As<Graphic>(c.get()); g && g->enabled()) g->Draw(list, n.localRect, n.toScreen, n.alpha);
    }
}
