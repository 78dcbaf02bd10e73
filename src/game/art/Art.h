#pragma once
// Everything the player sees, made by code: the low-poly models (built once, when first drawn, and
// shared by name), the shark, the ocean around it and the small particle effects.
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game/art/OceanLook.h"

class GameObject;
class Scene;
class ParticleSystem;
class Material;

namespace Art {

// A new child of `parent` (may be null) holding the model's renderers, scaled by `size`: a model
// fits in a sphere of radius 1 round its origin and faces +z. `colorSeed` picks a colour scheme for
// fish, boats and people. An unknown name logs a warning and builds a plain marker sphere.
GameObject* BuildModel(Scene& scene, GameObject* parent, const std::string& name, float size,
                       uint32_t colorSeed = 0);
bool HasModel(const std::string& name);
// A new child of `parent` showing a scenery model (SceneryMeshes) at its world size. An unknown name
// logs a warning and shows the marker sphere.
GameObject* BuildScenery(Scene& scene, GameObject* parent, const std::string& name);
std::vector<std::string> ModelNames();
// Forgets the meshes handed out (renderers still showing them keep theirs, built or not); the next
// build makes new ones.
void ClearModelCache();

// The player's shark (about 2 units long, facing +z) with a SharkSwimAnimator on the returned object.
// Kinds, one per shark of the roster: 0 white, 1 hammerhead, 2 sand, 3 whale, 4 megalodon, 5 neon, 6 space.
GameObject* BuildShark(Scene& scene, GameObject* parent, int sharkKind = 0);
constexpr int kSharkKinds = 7;

// The main camera, light, fog, sky, water surface and sea floor of a game scene.
OceanLook BuildOcean(Scene& scene);
// Each piece's own material: the SkyManager retints them as the worlds change.
std::shared_ptr<Material> WaterMaterial(const OceanLook& look);
std::shared_ptr<Material> FloorMaterial(const OceanLook& look);
// Rain falling round its parent, idle until Play().
ParticleSystem* MakeRain(GameObject* parent);

// Effects on a new child of `parent`; configured but idle until Play(). Null parent: null, logged.
ParticleSystem* MakeSplash(GameObject* parent);     // the shark breaking the surface
ParticleSystem* MakeBubbles(GameObject* parent);    // a trail while it swims
ParticleSystem* MakeCoinBlast(GameObject* parent);  // a gold burst for a level-up
ParticleSystem* MakeEatPuff(GameObject* parent);    // a bite landing

}  // namespace Art
