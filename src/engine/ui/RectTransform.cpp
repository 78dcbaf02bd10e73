/*
 * Works out where a widget sits and how its layout coordinates map to window pixels. Compute
 * climbs to the nearest ancestor with a rect, recursing until a canvas supplies the window's rect
 * and scale; ComputeIn then applies anchors, pivot and transform on the way back down. Corners,
 * bounds, hit tests and conversions each start from a new Compute. Nothing is cached, so results
 * follow the current fields at the cost of a climb per call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are column-major: the third column holds the translation.
    m[2] = glm::vec3(t, 1);
    return m;
}

// Scale and rotation about `around`: what a widget's transform does to it.
glm::mat3 ScaleRotateAbout(glm::vec2 around, glm::vec2 scale, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    // y grows downward, so a counter-clockwise turn on screen maps x to (c, -s).
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, -s * scale.x, 0);
    m[1] = glm::vec3(s * scale.y, c * scale.y, 0);
    // Applied right to left: the pivot moves to the origin, the scale and turn happen there, and
    // it moves back, so the pivot itself stays put.
    return Translation(around) * m * Translation(-around);
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1);
    return {r.x, r.y};
}

float ZDegrees(const glm::quat& q) {
    // A widget only turns about z; take the angle straight from the quaternion. Most widgets are not
    // turned at all: atan2 of a zero over a positive w is that very zero (its sign kept), so the call
    // is left out for them.
    if (q.z == 0 && q.w > 0) return glm::degrees(2.0f * q.z);
    // The quaternion holds the half angle: a 90 degree turn has z and w both near 0.707, atan2
    // gives 45, and doubling restores 90.
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

}  // namespace

void RectTransform::Compute(UiRect& rect, glm::mat3& toScreen) const {
    if (Canvas* canvas = gameObject->GetComponent<Canvas>()) {
        // The canvas object covers the window; its own transform is ignored.
        rect = UiRect{{0, 0}, canvas->Size()};
        toScreen = glm::mat3(1.0f);
        toScreen[0][0] = toScreen[1][1] = canvas->Scale();
        return;
    }
    UiRect parentRect;
    glm::mat3 parentMatrix(1.0f);
    bool hasParent = false;
    // Ancestors without a rect are passed over, along with their own scale and rotation.
    for (GameObject* p = gameObject->transform.parent(); p; p = p->transform.parent()) {
        if (auto* prt = p->GetComponent<RectTransform>()) {
            prt->Compute(parentRect, parentMatrix);
            hasParent = true;
            break;
        }
    }
    if (!hasParent) parentRect = UiRect{};
    ComputeIn(parentRect, parentMatrix, rect, toScreen);
}

void RectTransform::ComputeIn(const UiRect& parentRect, const glm::mat3& parentMatrix, UiRect& rect,
                              glm::mat3& toScreen) const {
    // Only the rect is swapped for the safe one; the matrix still fits because both are in the
    // canvas's reference pixels.
    UiRect within = parentRect;
    if (inSafeArea)
        if (GameObject* parent = gameObject->transform.parent())
            if (Canvas* canvas = parent->GetComponent<Canvas>()) within = canvas->SafeRect();
    // With both x anchors at 0.5 in a parent 1080 wide, a0 and a1 meet at 540. An anchoredPosition
    // of 10, a pivot of 0 and a sizeDelta of 100 then give a rect from 550 to 650.
    const glm::vec2 a0 = within.min + anchorMin * within.size;
    const glm::vec2 a1 = within.min + anchorMax * within.size;
    const glm::vec2 size = (a1 - a0) + sizeDelta;
    const glm::vec2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
    rect = UiRect{pivotPos - size * pivot, size};

    const Transform& t = gameObject->transform;
    const glm::vec2 scale{t.localScale().x, t.localScale().y};
    const float degrees = ZDegrees(t.localRotation());
    // The rect is already in the parent's coordinates, so a widget with no scale or turn needs no
    // matrix of its own.
    if (scale == glm::vec2(1, 1) && std::fabs(degrees) < 1e-4f)
        toScreen = parentMatrix;
    else
        toScreen = parentMatrix * ScaleRotateAbout(pivotPos, scale, degrees);
}

UiRect RectTransform::LocalRect() const {
    UiRect r;
    glm::mat3 m;
    Compute(r, m);
    return r;
}

glm::mat3 RectTransform::ScreenMatrix() const {
    UiRect r;
    glm::mat3 m;
    Compute(r, m);
    return m;
}

void RectTransform::ScreenCorners(glm::vec2 out[4]) const {
    UiRect r;
    glm::mat3 m;
    Compute(r, m);
    out[0] = Apply(m, r.min);
    out[1] = Apply(m, {r.max().x, r.min.y});
    out[2] = Apply(m, r.max());
    out[3] = Apply(m, {r.min.x, r.max().y});
}

UiRect RectTransform::ScreenRect() const {
    glm::vec2 c[4];
    ScreenCorners(c);
    glm::vec2 lo = c[0], hi = c[0];
    // A turn or a negative scale can make any corner the extreme one, so all four are compared.
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect{lo, hi - lo};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    UiRect r;
    glm::mat3 m;
    Compute(r, m);
    const float det = glm::determinant(m);
    // The determinant is the area factor, 0.25 at a plain scale of 0.5. Near zero there is no
    // usable inverse; fabs lets mirrored widgets through.
    if (std::fabs(det) < 1e-12f) return r.center();
    return Apply(glm::inverse(m), screen);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    UiRect r;
    glm::mat3 m;
    Compute(r, m);
    if (std::fabs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
    // Testing in layout space follows a turned widget's real outline, not its bounding box.
    return r.Contains(Apply(glm::inverse(m), screen));
}

glm::vec2 RectTransform::ScreenScale() const {
    const glm::mat3 m = ScreenMatrix();
    // Column lengths ignore rotation, and also lose the sign of a mirrored scale.
    return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    // Doubled because the centred pivot splits it between two sides: an inset of 20 in a width of
    // 1080 leaves 1040, from 20 to 1060.
    sizeDelta = {-2 * inset, -2 * inset};
}

Canvas* RectTransform::RootCanvas() const { return gameObject->GetComponentInParent<Canvas>(); }
