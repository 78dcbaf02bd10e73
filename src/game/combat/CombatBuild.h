#pragma once
// Small builders the fight scenes share: a placed node and a bold one-line label.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/Palette.h"

namespace CombatBuild {
inline GameObject* Node(Scene& scene, const std::string& name, GameObject* parent, glm::vec3 at) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition(at);
    return o;
}

inline Text* Bold(GameObject* parent, const std::string& name, const std::string& text, float size,
                  glm::vec4 color = Palette::kWhite) {
    Text* t = UiBuild::Label(parent, name, text, size, color);
    t->bold = true;
    t->wrap = false;
    t->autoShrink = true;
    return t;
}
}  // namespace CombatBuild
