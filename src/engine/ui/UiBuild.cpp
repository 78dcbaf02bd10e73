/*
 * Creates widgets as scene objects with their components already connected. Apart from the canvas,
 * each builder starts from Rect, which makes the child object and places it, and then adds its
 * graphics and behaviour. Rect logs an error and returns null when the parent is missing or not in
 * a scene, and the builders pass that null on, so callers should check the result.
 */
#include "engine/ui/UiBuild.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace UiBuild {

Canvas* MakeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    GameObject* o = scene.CreateObject(name);
    o->AddComponent<RectTransform>()->Stretch();
    auto* c = o->AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    return c;
}

RectTransform* Rect(GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 position, glm::vec2 sizeDelta, glm::vec2 pivot) {
    if (!parent || !parent->scene) {
        Log::Error("ui: widget '%s' needs a parent in a scene", name.c_str());
        return nullptr;
    }
    GameObject* o = parent->scene->CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = sizeDelta;
    rt->pivot = pivot;
    return rt;
}

Image* Panel(GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec4 color,
             glm::vec2 position, glm::vec2 sizeDelta, float cornerRadius) {
    RectTransform* rt = Rect(parent, name, anchorMin, anchorMax, position, sizeDelta);
    if (!rt) return nullptr;
    auto* img = rt->gameObject->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = cornerRadius;
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, glm::vec4 color,
            TextAlign align, float inset) {
    RectTransform* rt = Rect(parent, name, {0, 0}, {1, 1});
    if (!rt) return nullptr;
    rt->Stretch(inset);
    auto* t = rt->gameObject->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color, float fontSize) {
    // The anchor doubles as the pivot, so position is measured between matching points of widget
    // and parent. With anchor (1,1) and position (-20,-20) the button's bottom-right corner sits
    // 20 pixels in from the parent's.
    RectTransform* rt = Rect(parent, name, anchor, anchor, position, size, anchor);
    if (!rt) return nullptr;
    auto* img = rt->gameObject->AddComponent<Image>();
    img->color = color;
    // A quarter of the shorter side: a 300x80 button gets a radius of 20.
    img->cornerRadius = std::min(size.x, size.y) * 0.25f;
    auto* b = rt->gameObject->AddComponent<Button>();
    b->targetGraphic = img;
    if (Text* t = Label(rt->gameObject, name + "Label", label, fontSize, {1, 1, 1, 1}, TextAlign::Center, 12)) {
        t->bold = true;
        t->autoShrink = true;
        // Keeps the minimum from exceeding the requested size: a fontSize of 16 gives 16, one of
        // 40 gives 20.
        t->minFontSize = std::min(fontSize, 20.0f);
    }
    return b;
}

Toggle* MakeToggle(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, bool isOn,
                   glm::vec2 size) {
    RectTransform* rt = Rect(parent, name, anchor, anchor, position, size, anchor);
    if (!rt) return nullptr;
    auto* track = rt->gameObject->AddComponent<Image>();
    track->cornerRadius = size.y * 0.5f;
    auto* toggle = rt->gameObject->AddComponent<Toggle>();
    // Leaves the inset free above and below as well as at the ends: a height of 60 with the
    // default inset of 8 gives a knob of 44, and half of that as radius makes it round.
    const float knobSide = size.y - 2 * toggle->knobInset;
    Image* knob = Panel(rt->gameObject, name + "Knob", {0, 0.5f}, {0, 0.5f}, {1, 1, 1, 1}, {0, 0},
                        {knobSide, knobSide}, knobSide * 0.5f);
    knob->raycastTarget = false;
    toggle->track = track;
    toggle->knob = knob->rectTransform();
    // The state is set without raising OnValueChanged, and Snap comes after the track and knob are
    // assigned because it writes to both. The switch then starts at rest instead of sliding into
    // place.
    toggle->SetIsOnWithoutNotify(isOn);
    toggle->Snap();
    return toggle;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   float minValue, float maxValue, float value) {
    RectTransform* rt = Rect(parent, name, anchor, anchor, position, size, anchor);
    if (!rt) return nullptr;
    auto* back = rt->gameObject->AddComponent<Image>();
    back->color = {0.15f, 0.18f, 0.25f, 0.85f};
    back->cornerRadius = size.y * 0.5f;
    auto* slider = rt->gameObject->AddComponent<Slider>();
    // Starts stretched over the whole track with no extra size; the slider then lowers its right
    // anchor to the normalized value. At a quarter of the range, a 400 pixel track shows 100
    // pixels of fill.
    Image* fill = Panel(rt->gameObject, name + "Fill", {0, 0}, {1, 1}, {0.3f, 0.7f, 1, 1}, {0, 0}, {0, 0},
                        size.y * 0.5f);
    fill->raycastTarget = false;
    fill->rectTransform()->pivot = {0, 0.5f};
    // A track 40 high gets a handle of 56, which stands out 8 pixels above and below.
    const float side = size.y * 1.4f;
    Image* handle = Panel(rt->gameObject, name + "Handle", {0, 0.5f}, {0, 0.5f}, {1, 1, 1, 1}, {0, 0}, {side, side},
                          side * 0.5f);
    // The handle stands out of the track; touching it still moves the slider.
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    // This must come after the limits and the two rects: the value is clamped to the limits in
    // force and moves the fill and handle at once. Set earlier, under the default 0..1, a value of
    // 50 would be cut to 1.
    slider->SetValueWithoutNotify(value);
    return slider;
}

}  // namespace UiBuild
