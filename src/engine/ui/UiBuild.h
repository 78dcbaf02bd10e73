#pragma once
// Short ways to make the usual widgets from scene code. Positions and sizes are reference pixels;
// `anchor` is where in the parent the widget sits (and its pivot), e.g. {0.5f, 1} bottom centre.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// One include gives scene code every widget type it makes.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class Scene;
class GameObject;

namespace UiBuild {
// A screen-covering canvas object.
Canvas* MakeCanvas(Scene& scene, const std::string& name, int sortOrder = 0);
// An object with a RectTransform set from the arguments.
RectTransform* Rect(GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 position = {0, 0}, glm::vec2 sizeDelta = {0, 0}, glm::vec2 pivot = {0.5f, 0.5f});
// A coloured rectangle spanning the anchors (plus sizeDelta), e.g. {0,0},{1,1} for a full backdrop.
Image* Panel(GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
             glm::vec4 color, glm::vec2 position = {0, 0}, glm::vec2 sizeDelta = {0, 0}, float cornerRadius = 0);
// A text filling its parent (less `inset`).
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
            glm::vec4 color = {1, 1, 1, 1}, TextAlign align = TextAlign::Center, float inset = 0);
// A rounded button with a centred label named name + "Label".
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color = {0.22f, 0.55f, 0.95f, 1},
                   float fontSize = 44);
// A sliding switch (track name, knob name + "Knob").
Toggle* MakeToggle(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, bool isOn,
                   glm::vec2 size = {150, 80});
// A horizontal slider with a fill (name + "Fill") and a handle (name + "Handle").
Slider* MakeSlider(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   float minValue, float maxValue, float value);
}  // namespace UiBuild
