#pragma once
// The shark shop's stage: a deep-blue wall behind the turntable and a pale disc the model floats over,
// so the shark on show stands out from the ocean behind the window.
class GameObject;
class Scene;

namespace Art {
// Children of `stage` (the turntable's own object, before the camera), idle art with no behaviour.
void BuildShopBackdrop(Scene& scene, GameObject* stage);
}  // namespace Art
