#pragma once
// The scene's widgets as a whole: delivers the finger to the top-most widget under it, finds widgets by
// their (unique) name, taps them for the headless runner, lists what is visible, and builds the draw list.
// Get it with scene.System<UiSystem>(); canvases register themselves while enabled.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

struct DrawList2D;
class UiPointerHandler;

struct VisibleWidget {
    std::string name;
    bool isText = false;
    std::string text;           // texts only: what the player reads (markup stripped)
    bool interactable = false;  // it reacts to a tap now
};

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : scene(scene) {}

    void BeforeFrame() override;
    void OnComponentRemoved(Component* c) override;

    // Clears the list and fills it from every canvas, lowest sort order first.
    void BuildDrawList(DrawList2D& list);

    // The widget of that name under any canvas, shown or not; a duplicate name logs a warning.
    GameObject* Find(const std::string& name) const;
    // Presses and releases the named widget at its centre; false with `error` set when there is no
    // such widget, it is hidden, it has nothing to tap, or it (or an enclosing group) is not interactable.
    bool Tap(const std::string& name, std::string& error);
    bool Tap(GameObject* widget, std::string& error);  // the same for a widget already found
    // The shown widgets in draw order.
    std::vector<VisibleWidget> Visible() const;
    // The finger (where it is now) is over a widget that takes touches: the game then leaves it alone.
    bool PointerOverUi() const;
    // The finger now on the screen came down on such a widget (a drag that began on a button is not steering).
    bool TouchStartedOnUi() const { return touchOnUi; }
    // The top-most widget at a window point that takes touches, or null.
    GameObject* Raycast(glm::vec2 screen) const;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases; }

private:
    struct Hit {
        GameObject* object = nullptr;
        bool interactable = true;  // the enclosing groups allow interaction
    };
    Hit RaycastHit(glm::vec2 screen) const;
    // The handler on the object or its nearest parent that has one, with the component that is it.
    UiPointerHandler* HandlerFor(GameObject* object, Component** owner) const;
    static bool GroupsAllow(const GameObject* object);
    std::vector<Canvas*> Sorted() const;
    void WarnDuplicateNames() const;

    Scene& scene;
    std::vector<Canvas*> canvases;
    Handle<Component> pressedOwner;
    UiPointerHandler* pressed = nullptr;  // valid while pressedOwner is
    bool namesChecked = false;
    bool touchOnUi = false;
};
