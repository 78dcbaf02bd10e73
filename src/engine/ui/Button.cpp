#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

void Button::HandleDown(glm::vec2) {
    pressed = true;
    ApplyTint();
    OnPointerDown.Invoke();
}

void Button::HandleUp(glm::vec2, bool over) {
    pressed = false;
    ApplyTint();
    OnPointerUp.Invoke();
    // A listener of the release may have locked the button (or closed its window).
    if (over && interactable && gameObject->activeInHierarchy()) OnClick.Invoke();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) {
        // Tinted every frame: the object's own graphic is looked up once, and again only once it is gone.
        g = ownGraphic.Get();
        if (!g) {
            g = gameObject->GetComponent<Graphic>();
            ownGraphic = Handle<Graphic>(g);
        }
    }
    if (!g) return;
    g->tint = !interactable ? disabledTint : pressed ? pressedTint : normalTint;
}
